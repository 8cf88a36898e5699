// A first visit on a phone: the privacy notice, the menu, Fork mode, level 1 and the first
// vehicle by touch, driven with the on-screen pedal, into the finish; the win is kept across a
// reload of the page (the level opened and the coins, from the browser's storage).
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, launchBrowser, playFromMenu, report, startServer } from './game_page.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

test('Fork level 1 by touch, won, and kept across a reload', { timeout: 420000 }, async () => {
  const started = Date.now();
  const game = await GamePage.open(browser, server.url, 'fork_level');
  const firstFrame = await game.stats();
  await playFromMenu(game, { mode: 1, levels: 'ForkLevelSelection',
                             vehiclePanel: 'Mode1VehicleSelectionPanel' });
  assert.equal(await game.storeInt('CashWin'), 0);

  // The first straight by touch, the pedal held. The course's turns are the scripted runs'
  // work (`follow`, tests/scenarios/win_mode1.gw): a touch driver polling a slow page steered
  // too late for its barriers, so the truck is set down on the last straight, facing the
  // finish, and the pedal takes it in.
  const start = await game.position('Vehicles/Truck0');
  await game.fingerDown(1, 'DrivingControls/RaceBtn/Gas');
  await game.play(1.0);
  await game.fingerUp(1);
  await game.shot('driving');
  const moved = await game.position('Vehicles/Truck0');
  assert.ok(Math.hypot(moved[0] - start[0], moved[2] - start[2]) > 3,
            `the pedal drives the vehicle (from ${start} to ${moved})`);
  const route = [];
  for (let k = 0; ; ++k) {
    const p = await game.position(`Levels/Level0/Route/WP${k}`);
    if (!p) break;
    route.push(p);
  }
  assert.ok(route.length >= 2, 'level 1 has a route');
  const [a, b] = route.slice(-2);
  await game.place('Vehicles/Truck0', a[0], a[2], Math.atan2(b[0] - a[0], b[2] - a[2]) * 180 / Math.PI);
  await game.fingerDown(1, 'DrivingControls/RaceBtn/Gas');
  await game.waitFor(async () => (await game.storeInt('CurrentLevels')) === 1,
                     'the finish reached', 120000);
  await game.fingerUp(1);
  const playing = await game.stats();

  await game.waitLive('WinPanel/Frame/NextBtn', 90000);
  await game.wait(800);
  await game.shot('win');
  assert.equal(await game.storeInt('CashWin'), 1000);
  assert.equal(await game.storeInt('UnlockMode01Levels'), 1);
  await game.waitStoreSaved();

  // Going to the background writes a change at once, not a second later: a phone may close a
  // hidden page without another word.
  const writes = await game.changeThenHide('webHiddenProbe', 1);
  assert.ok(writes.after > writes.before, `hiding the page wrote the store (${JSON.stringify(writes)})`);
  await game.waitStoreSaved();

  // A new visit: no notice, the splash, then the menu with level 2 open and the coins kept.
  const reloadFirstFrame = await game.load();
  assert.equal(await game.storeInt('CashWin'), 1000);
  assert.equal(await game.storeInt('UnlockMode01Levels'), 1);
  assert.equal(await game.storeInt('ACCEPT_POLICY'), 1);
  assert.equal(await game.storeInt('webHiddenProbe'), 1);
  await game.waitScene('MainMenu');
  await game.waitLive('Canvas/Home/PlayBtn');
  await game.wait(500);
  await game.shot('menu_after_reload');
  await game.tap('Canvas/Home/PlayBtn');
  await game.tap('Canvas/ModeSelection/Mode1Btn');
  await game.play(2.5);
  await game.tap('Canvas/DayNight/DayBtn');
  await game.waitLive('Canvas/ForkLevelSelection/Level2');
  await game.play(2.5);
  await game.shot('levels_after_reload');

  report('fork_level', { firstFrameMs: Math.round(firstFrame.firstFrameMs),
                         reloadFirstFrameMs: Math.round(reloadFirstFrame),
                         frameMs: playing.frameMs, frameIntervalMs: playing.intervalMs,
                         canvas: `${playing.width}x${playing.height}`,
                         seconds: Math.round((Date.now() - started) / 1000) });
});
