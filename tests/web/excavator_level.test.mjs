// Excavator mode by touch, opened as a player who finished Fork mode: two fingers at once,
// one holding the gas pedal while the other steers; off the line, a restart from the pause
// panel, and the level won with the gas.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, dismissHint, launchBrowser, liveSteering,
         playFromMenu, report, startServer } from './game_page.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const heading = (a, b) => Math.atan2(b[0] - a[0], b[2] - a[2]);

test('Excavator level 1: gas held while steering, then won', { timeout: 420000 }, async () => {
  const game = await GamePage.open(browser, server.url, 'excavator_level');
  // Fork mode finished on an earlier visit.
  await game.setStoreInt('UnlockMode01Levels', 15);
  await playFromMenu(game, { mode: 2, levels: 'ExcavatorLevelSelection',
                             vehiclePanel: 'Mode2VehicleSelectionPanel' });
  const vehicle = 'Vehicles/Excavator0';

  await game.fingerDown(1, 'DrivingControls/RaceBtn/Gas');
  await game.play(1.5);
  // The taps woke the page's audio and the game's mixed blocks reach it (on a slow software
  // renderer the frames fall behind the clock, so the queue may be empty at any one moment).
  const sound = await game.page.evaluate(() => {
    const a = Module.gwAudio;
    return a && a.ctx ? { state: a.ctx.state, blocks: a.blocks,
                          queuedSeconds: a.at - a.ctx.currentTime } : null;
  });
  assert.ok(sound, 'the page has Web Audio');
  assert.equal(sound.state, 'running');
  assert.ok(sound.blocks > 10, `blocks played: ${JSON.stringify(sound)}`);
  report('page_sound', { ...sound, frameIntervalMs: (await game.stats()).intervalMs });
  const a = await game.position(vehicle);
  await game.play(0.5);
  const b = await game.position(vehicle);
  // The second finger steers right while the first keeps the gas down.
  await game.fingerDown(2, await liveSteering(game, 'Right'));
  await game.play(0.6);
  await game.shot('gas_and_steer');
  await game.fingerUp(2);
  const c = await game.position(vehicle);
  await game.play(0.5);
  const d = await game.position(vehicle);
  const turned = heading(c, d) - heading(a, b);
  assert.ok(Math.abs(turned) > 0.05, `steering with the gas held turns the vehicle (${turned})`);
  assert.ok(Math.hypot(d[0] - b[0], d[2] - b[2]) > 1, 'it kept driving while steering');
  await game.fingerUp(1);

  // Off the line: the pause panel's restart puts the level back as it started, and the gas
  // alone drives into the finish.
  await game.tap('HUD/TopBar/PauseBtn');
  await game.waitLive('PausePanel/Frame/RestartBtn');
  await game.wait(500);
  await game.shot('paused');
  await game.tap('PausePanel/Frame/RestartBtn');
  await game.waitFor(async () => (await game.rect('LoadingPanel')) !== null, 'the loading panel');
  await game.waitFor(async () => (await game.rect('LoadingPanel')) === null, 'the level again',
                     90000);
  await game.waitLive('DrivingControls/RaceBtn/Gas');
  await dismissHint(game);
  const back = await game.position(vehicle);
  assert.ok(Math.abs(back[0] - a[0]) < 0.5, `the restart puts the vehicle back (${back})`);
  await game.fingerDown(1, 'DrivingControls/RaceBtn/Gas');
  await game.waitFor(async () => (await game.storeInt('CurrentLevels')) === 1,
                     'the finish reached', 120000);
  await game.fingerUp(1);
  await game.waitLive('WinPanel/Frame/NextBtn', 90000);
  await game.wait(800);
  await game.shot('win');
  assert.equal(await game.storeInt('CashWin'), 1000);
  assert.equal(await game.storeInt('UnlockMode02Levels'), 1);
  report('excavator_level', { turnedRadians: Number(turned.toFixed(3)) });
});
