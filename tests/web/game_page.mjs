// Drives the browser build in Debian's chromium through playwright-core: a phone-sized page
// with touch, the game's page hooks to find buttons and read the store, real touch events
// (several fingers at once) and a screenshot of every step.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync, appendFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const root = resolve(import.meta.dirname, '../..');
const buildDir = process.env.GW_WEB_BUILD || join(root, 'build/web');
const outRoot = process.env.GW_WEB_TEST_OUT || join(root, 'build/web-test-output');

// A landscape phone: 844 x 390 CSS pixels at a device pixel ratio of 2.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                       hasTouch: true, isMobile: true };

// Starts scripts/web_server.py on a free port of 127.0.0.1; resolves to { url, stop }.
export function startServer() {
  return new Promise((ok, fail) => {
    const child = spawn('python3', [join(root, 'scripts/web_server.py'), buildDir, '0'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    child.on('error', fail);
    child.on('exit', (code) => fail(new Error(`web server exited (${code})`)));
    child.stdout.setEncoding('utf8');
    child.stdout.once('data', (line) => ok({ url: line.trim(), stop: () => child.kill() }));
  });
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.GW_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

export class GamePage {
  constructor(page, cdp, outDir) {
    this.page = page;
    this.cdp = cdp;
    this.outDir = outDir;
    this.step = 0;
    this.fingers = new Map();  // id -> {x, y}
  }

  static async open(browser, url, name) {
    const outDir = join(outRoot, name);
    mkdirSync(outDir, { recursive: true });
    const log = join(outDir, 'console.log');
    writeFileSync(log, '');
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.on('console', (m) => appendFileSync(log, m.text() + '\n'));
    page.on('pageerror', (e) => appendFileSync(log, 'page error: ' + e.message + '\n'));
    const game = new GamePage(page, await context.newCDPSession(page), outDir);
    await game.load(url);
    return game;
  }

  // Loads (or reloads) the page and waits for the first drawn frame; returns its page time.
  async load(url) {
    if (url) await this.page.goto(url);
    else await this.page.reload();
    await this.waitFor(() => this.stats().then((s) => s && s.frames > 0), 'the first frame', 20000);
    return (await this.stats()).firstFrameMs;
  }

  call(fn, ret, types, args) {
    return this.page.evaluate(([f, r, t, a]) => Module.ccall(f, r, t, a), [fn, ret, types, args]);
  }
  async json(fn, arg) {
    return JSON.parse(await this.call(fn, 'string', arg === undefined ? [] : ['string'],
                                      arg === undefined ? [] : [arg]));
  }
  stats() {
    return this.page.evaluate(() => (window.Module && Module.calledRun && Module._gw_web_stats
      ? JSON.parse(Module.UTF8ToString(Module._gw_web_stats())) : null));
  }
  scene() { return this.call('gw_web_scene', 'string', [], []); }
  storeInt(key) { return this.call('gw_web_store_int', 'number', ['string', 'number'], [key, 0]); }
  setStoreInt(key, v) {
    return this.call('gw_web_store_set_int', null, ['string', 'number'], [key, v]);
  }
  rect(path) { return this.json('gw_web_ui_rect', path); }
  position(path) { return this.json('gw_web_position', path); }
  // Sets a machine down at x, z facing yaw degrees (0 = +z), its body stilled.
  async place(path, x, z, yaw) {
    const ok = await this.call('gw_web_place', 'number', ['string', 'number', 'number', 'number'],
                               [path, x, z, yaw]);
    if (!ok) throw new Error(`no ${path} to place`);
  }

  async waitFor(check, what, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await check()) return;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await this.page.waitForTimeout(200);
    }
  }
  waitScene(name, timeout = 60000) {
    return this.waitFor(async () => (await this.scene()) === name, `scene ${name}`, timeout);
  }
  async waitLive(path, timeout = 60000) {
    await this.waitFor(async () => (await this.rect(path)) !== null, `${path} on screen`, timeout);
  }
  async centre(path) {
    await this.waitLive(path);
    const r = await this.rect(path);
    return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
  }

  // Real touch events: the full set of fingers on the glass, as a touch screen reports it.
  async touch(type) {
    const touchPoints = [...this.fingers].map(([id, p]) => ({ x: p.x, y: p.y, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async fingerDown(id, path) {
    this.fingers.set(id, await this.centre(path));
    await this.touch('touchStart');
  }
  // Lifting one of several fingers is a move of the others (a touch end carries no points);
  // the one left out is released.
  async fingerUp(id) {
    this.fingers.delete(id);
    await this.touch(this.fingers.size ? 'touchMove' : 'touchEnd');
  }
  async tap(path) {
    await this.fingerDown(99, path);
    await this.page.waitForTimeout(60);
    await this.fingerUp(99);
  }

  async shot(name) {
    const file = join(this.outDir, `${String(++this.step).padStart(2, '0')}_${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }

  // Writes a number to the store and sends the page to the background in the same task, as
  // when the player switches apps right after a change. Returns the store's write counts
  // before and right after (the store's writer needs the page's thread for its file, so only
  // a write made while the event was handled can show up here).
  changeThenHide(key, value) {
    return this.page.evaluate(([k, v]) => {
      const writes = () => JSON.parse(Module.UTF8ToString(Module._gw_web_stats())).storeWrites;
      const before = writes();
      Module.ccall('gw_web_store_set_int', null, ['string', 'number'], [k, v]);
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      return { before, after: writes() };
    }, [key, value]);
  }

  // Waits until every store write so far has reached the browser's storage.
  async waitStoreSaved() {
    const writes = (await this.stats()).storeWrites;
    await this.waitFor(async () => (await this.stats()).storeCopies >= writes,
                       'the store in the browser storage', 15000);
  }

  wait(ms) { return this.page.waitForTimeout(ms); }
  // Waits for this many seconds of the game's own frames (a slow page plays slower than the
  // clock: the frame time is clamped), as the scripted play-throughs count them.
  async play(seconds) {
    const from = (await this.stats()).playedSeconds;
    await this.waitFor(async () => (await this.stats()).playedSeconds >= from + seconds,
                       `${seconds} s of play`, 120000);
  }
}

// From the privacy notice (or the splash) through the menu into level 1 of a mode, tapping as
// a player would; each panel gets its screenshot.
export async function playFromMenu(game, { mode, levels, vehiclePanel, privacy = true }) {
  if (privacy) {
    await game.waitLive('Canvas/PrivacyPanel/Accept');
    await game.shot('privacy');
    await game.tap('Canvas/PrivacyPanel/Accept');
  }
  await game.waitScene('MainMenu');
  await game.waitLive('Canvas/Home/PlayBtn');
  await game.wait(500);
  await game.shot('menu');
  await game.tap('Canvas/Home/PlayBtn');
  await game.waitLive(`Canvas/ModeSelection/Mode${mode}Btn`);
  await game.shot('modes');
  await game.tap(`Canvas/ModeSelection/Mode${mode}Btn`);
  // The panels slide in; the scripted play-throughs wait as long.
  await game.play(2.5);
  await game.shot('day_night');
  await game.tap('Canvas/DayNight/DayBtn');
  await game.waitLive(`Canvas/${levels}/Level1`);
  await game.play(2.5);
  await game.shot('levels');
  await game.tap(`Canvas/${levels}/Level1`);
  await game.tap(`Canvas/${levels}/PlayBtn`);
  await game.waitLive(`Canvas/${vehiclePanel}/SelectBtn`);
  await game.play(2.5);
  await game.shot('vehicle');
  await game.tap(`Canvas/${vehiclePanel}/SelectBtn`);
  await game.waitScene(`_GamePlayMode${mode}`, 90000);
  await game.waitLive('DrivingControls/RaceBtn/Gas', 20000);
  await game.wait(500);
  await game.shot('level');
  await dismissHint(game);
}

// A level may open with its how-to-play box; the player taps CONTINUE to start.
export async function dismissHint(game) {
  const path = 'LevelHint/HintBox/ContinueBtn';
  if (!(await game.rect(path))) return;
  await game.tap(path);
  await game.waitFor(async () => (await game.rect(path)) === null, 'the hint closed', 10000);
}

// The figures the closing notes ask for, one line a test.
export function report(name, figures) {
  const line = `${name}: ${JSON.stringify(figures)}`;
  console.log(line);
  appendFileSync(join(outRoot, 'figures.txt'), line + '\n');
}

// The steering button on screen for a side, in whichever control scheme is live.
export async function liveSteering(game, side) {
  for (const scheme of ['Stacked', 'Wide', 'Arrows']) {
    const path = `DrivingControls/SteeringBtn/${scheme}/${side}`;
    if (await game.rect(path)) return path;
  }
  throw new Error('no steering button on screen');
}
