// The web build played as a phone player would, in Debian's chromium: a 915 x 412 landscape
// phone at 2.6 device pixels per CSS pixel, touch only. From a first start it accepts consent
// with a tap, goes Play -> bike mode -> level 1 through the garage, rides the level to its end
// with two thumbs on the pads (left: steering, right: throttle), sees the +500 coins, reloads,
// and reads the coins back from the save file's bytes in the browser's storage with the save
// tool. Screenshots of each stage go to $PC_WEB_SHOTS (default build-web/screenshots).
//
// The page runs fixed-step frames (?step=fixed), so the test waits on frames, not seconds, and
// a slow machine plays the same game. Steering looks at the bike and the next checkpoint as a
// player looks at the screen; every input is a touch.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, phonePage } from './browser.mjs';
import { AT, PAD_REACH, Phone, goToBikeLevel1, storedSave } from './phone.mjs';
import { serveSite } from './site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = process.env.PC_WEB_SHOTS || path.join(root, 'build-web/screenshots');
const saveTool = process.env.PC_SAVE_TOOL || path.join(root, 'build/tools/save/patrolcity-save');

// The signed angle (radians, positive to the right) from the bike's heading to the target.
function bearing(bike, target) {
  const [fx, , fz] = bike.forward;
  const dx = target[0] - bike.position[0];
  const dz = target[2] - bike.position[2];
  return Math.atan2(fz * dx - fx * dz, fx * dx + fz * dz);
}

async function rideToTheEnd(phone) {
  const page = phone.page;
  const [lx, ly] = AT.leftPad;
  const [rx, ry] = AT.rightPad;
  const steer = await page.touchscreen.touchStart(lx, ly);
  const throttle = await page.touchscreen.touchStart(rx, ry);
  await phone.waitFrames(2);
  let shotRide = false;
  let last = null;
  let speed = 0;
  let step = 0;
  let stuck = 0;
  let leg = null;
  let reverse = 0;
  const limit = (await phone.frames()) + 60 * 90;
  try {
    while (!phone.seen('Level complete')) {
      const frame = await phone.frames();
      if (frame > limit) throw new Error('the level was not won in 90 s of play');
      const bike = await phone.inspect('Vehicles/Bike1');
      if (last && frame > last.frame) {
        const d = Math.hypot(bike.position[0] - last.position[0], bike.position[2] - last.position[2]);
        speed = (d * 60) / (frame - last.frame);
      }
      last = { frame, position: bike.position };
      let target = null;
      for (let i = 1; i <= 6 && !target; ++i) {
        const cp = await phone.inspect(`Levels/Mode1Level1/Step1/CheckPoint${i}`);
        if (cp.found && cp.active) target = { name: i, position: cp.position };
      }
      let s = 0;
      let t = 0;
      if (target) {
        // The city is a grid: ride along the street the bike is in until level with the
        // checkpoint, then turn to it (aiming straight at it would cut the corner).
        if (!leg || leg.name !== target.name) {
          const alongZ = Math.abs(bike.forward[2]) >= Math.abs(bike.forward[0]);
          leg = { name: target.name, alongZ, lane: alongZ ? bike.position[0] : bike.position[2] };
        }
        const p = target.position;
        const level = leg.alongZ ? Math.abs(bike.position[2] - p[2]) < 5 : Math.abs(bike.position[0] - p[0]) < 5;
        const aim = level ? p : leg.alongZ ? [leg.lane, 0, p[2]] : [p[0], 0, leg.lane];
        const angle = bearing(bike, aim);
        s = Math.max(-1, Math.min(1, angle / 0.4));
        // Steady on the straight, slower into a turn: throttle below that speed, none above.
        const wanted = Math.abs(angle) < 0.3 ? 10 : 6;
        t = speed < wanted ? 0.8 : 0;
        stuck = speed < 0.3 ? stuck + 1 : 0;
        if (stuck > 30) {
          reverse = 8;
          stuck = 0;
        }
        if (reverse > 0) {
          --reverse;
          s = -s;
          t = -0.8;
        }
        if (process.env.PC_WEB_TRACE && step % 10 === 0) {
          const trace = { frame, bike: bike.position, speed: speed.toFixed(1), angle: angle.toFixed(2), target };
          console.error(JSON.stringify(trace));
        }
      }
      await steer.move(lx + s * PAD_REACH, ly);
      await throttle.move(rx, ry - t * PAD_REACH);
      ++step;
      await phone.waitFrames(3);
      if (!shotRide && (await phone.frames()) > limit - 60 * 87) {
        await phone.shot(path.join(shots, '2-ride.png'));
        shotRide = true;
      }
    }
  } finally {
    await steer.end();
    await throttle.end();
  }
}

test('a phone player wins bike level 1 by touch and keeps the coins over a reload', { timeout: 900000 }, async () => {
  fs.mkdirSync(shots, { recursive: true });
  assert.ok(fs.existsSync(saveTool), `the save tool ${saveTool} is built (ninja -C build patrolcity-save)`);
  const site = await serveSite();
  const { browser, userDataDir } = await launch();
  try {
    const page = await phonePage(browser, () => {});
    const phone = new Phone(page);
    const log = phone.log;
    await page.goto(`${site.url}?step=fixed&quality=low`, { waitUntil: 'load' });
    await phone.waitFrames(5);
    await phone.shot(path.join(shots, '0-consent.png'));
    await goToBikeLevel1(phone, (name) => phone.shot(path.join(shots, `${name}.png`)));
    assert.ok(!log.lines.some((l) => l.includes('Warp') || l.includes('warp')), 'nothing warped the player');
    await rideToTheEnd(phone);
    assert.ok(phone.seen('Level complete: +500 coins'), 'the level paid its 500 coins');
    await phone.waitFrames(240);
    await phone.shot(path.join(shots, '3-level-complete.png'));

    // The save reaches the browser's storage, and a reload finds it there.
    assert.ok(await storedSave(page), 'the save file is in IndexedDB before the reload');
    log.lines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await phone.waitFrames(5);
    const bytes = await storedSave(page);
    assert.ok(bytes && bytes.length > 0, 'the save file is in IndexedDB after the reload');
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'patrolcity-web-save-')), 'GameData');
    fs.writeFileSync(file, bytes);
    const dump = execFileSync(saveTool, ['dump', file], { encoding: 'utf8' });
    assert.match(dump, /"coins": 500\b/, 'the save tool reads 500 coins from the stored save');
    await phone.waitLog('Analytics: MainMenu');
    await phone.waitFrames(30);
    await phone.shot(path.join(shots, '4-after-reload.png'));
  } finally {
    await browser.close();
    site.stop();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
});
