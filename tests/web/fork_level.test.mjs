// A first visit on a phone: the privacy notice, the menu, Fork mode, level 1 and the first
// vehicle by touch, driven with the on-screen SLOW pedal and arrows along its course into the
// finish; the win is kept across a reload of the page (the level opened and the coins, from
// the browser's storage).
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, driveCourse, launchBrowser, playFromMenu, report, startServer } from './game_page.mjs';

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

  // Along the course by touch, SLOW held and the arrows steering, into the finish.
  const start = await game.position('Vehicles/Truck0');
  await driveCourse(game, 'Vehicles/Truck0', 'Levels/Level0/Route');
  await game.shot('driving');
  const moved = await game.position('Vehicles/Truck0');
  assert.ok(Math.hypot(moved[0] - start[0], moved[2] - start[2]) > 3,
            `the pedal drives the vehicle (from ${start} to ${moved})`);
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
