// The page around the game, in Debian's chromium as a phone: what a player does besides playing.
// Each case starts at the consent screen of a first start.
// - the first touch turns the sound on; a hidden page runs no frames, pauses the sound, has its
//   data folder stored, and goes on when shown again;
// - the browser's back gesture is the game's Back key;
// - the privacy link opens in a new tab that has no handle on the game's page;
// - after one visit the game starts offline (the service worker's copy);
// - the settings screen's Export downloads the save file's own bytes; its Import refuses a file
//   that is not a save with a message and keeps the progress, and takes a good one (the page
//   starts again on it).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, phonePage } from './browser.mjs';
import { AT, Phone, storedSave, toMainMenu } from './phone.mjs';
import { serveSite } from './site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = process.env.PC_WEB_SHOTS || path.join(root, 'build-web/screenshots');
const saveTool = process.env.PC_SAVE_TOOL || path.join(root, 'build/tools/save/patrolcity-save');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let site;
before(async () => {
  site = await serveSite();
});
after(() => site.stop());

async function withPhone(body, query = '?step=fixed') {
  const { browser, userDataDir } = await launch();
  try {
    const page = await phonePage(browser, () => {});
    const phone = new Phone(page);
    await page.goto(site.url + query, { waitUntil: 'load' });
    await phone.waitFrames(5);
    await body({ browser, page, phone });
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

async function acceptConsent(phone) {
  await phone.tap('consentAccept');
  await phone.waitLog('Consent: accepted');
  await phone.waitLog('Introduction: playing');
}

test('a hidden page pauses the game, stores its data and goes on when shown', { timeout: 300000 }, async () => {
  await withPhone(async ({ browser, page, phone }) => {
    const sound = () => page.evaluate(() => Module.pcSoundStates());
    assert.ok((await sound()).length > 0, 'the game made its sound context');
    // (Headless chromium lets a sound context run before any gesture, so only what the first
    // touch leaves is checked.)
    await acceptConsent(phone);
    assert.deepEqual([...new Set(await sound())], ['running'], 'the first touch turned the sound on');
    const other = await browser.newPage();
    await other.bringToFront();
    await phone.waitLog('Page hidden: the game is paused');
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    const end = Date.now() + 10000;
    while (await page.evaluate(() => Module.pcStorage.pending())) {
      assert.ok(Date.now() < end, 'the data folder was stored after the page was hidden');
      await sleep(50);
    }
    const stored = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open('/data');
          open.onsuccess = () => {
            const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            get.onsuccess = () => resolve(get.result);
          };
        }),
    );
    assert.ok(stored.includes('/data/Data/GameData'), `the save is in IndexedDB (${stored.join(', ')})`);
    assert.ok((await sound()).every((s) => s === 'suspended'), `the sound is paused while hidden (${await sound()})`);
    const hiddenFrames = await phone.frames();
    await sleep(1500);
    assert.equal(await phone.frames(), hiddenFrames, 'no frames ran while hidden');
    await page.bringToFront();
    await phone.waitLog('Page shown: the game goes on');
    await phone.waitFrames(10);
    assert.deepEqual([...new Set(await sound())], ['running'], 'the sound is back');
  });
});

test('the back gesture is the Back key', { timeout: 300000 }, async () => {
  await withPhone(async ({ page, phone }) => {
    await toMainMenu(phone);
    await phone.tap('play');
    await phone.waitLog('Main_Menu_scene_Play_Btn_Clicked');
    await phone.waitFrames(60);
    const before = phone.log.lines.length;
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await phone.waitFrames(30);
    // The mode list goes back to the main menu, and the page stays where it is.
    assert.ok(phone.log.lines.slice(before).some((l) => l.includes('Analytics: MainMenu')), 'back at the main menu');
    assert.ok(page.url().startsWith(site.url), 'the page is still the game');
  });
});

test('the privacy link opens a new tab with no handle on the game', { timeout: 300000 }, async () => {
  await withPhone(async ({ browser, page, phone }) => {
    const opened = browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith('https:'), {
      timeout: 30000,
    });
    const [x, y] = AT.consentPrivacy;
    await page.touchscreen.tap(x, y);
    await phone.waitLog('Application: opening');
    const target = await opened;
    const tab = await target.page();
    assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab cannot reach the game page');
  });
});

test('after one visit the game starts offline', { timeout: 300000 }, async () => {
  await withPhone(async ({ page, phone }) => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(500);
    await page.setOfflineMode(true);
    phone.log.lines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await phone.waitFrames(5);
    assert.ok(phone.seen('Page '), 'the game started with no network');
  }, '');
});

// A download that has finished: the file is there and no longer growing.
async function downloaded(file, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let size = -1;
  for (;;) {
    assert.ok(Date.now() < end, `${path.basename(file)} was downloaded`);
    const now = fs.existsSync(file) ? fs.statSync(file).size : -1;
    if (now > 0 && now === size) return fs.readFileSync(file);
    size = now;
    await sleep(200);
  }
}

function saveJson(file) {
  return JSON.parse(execFileSync(saveTool, ['dump', file], { encoding: 'utf8' }));
}

test('the settings screen exports the save, refuses a file that is not one and imports a good one', { timeout: 300000 }, async () => {
  assert.ok(fs.existsSync(saveTool), `the save tool ${saveTool} is built (ninja -C build patrolcity-save)`);
  fs.mkdirSync(shots, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'patrolcity-transfer-'));
  try {
    await withPhone(async ({ page, phone }) => {
      await toMainMenu(phone);
      await phone.tap('settings');
      await phone.waitFrames(10);

      // Export: the download is the save file as the browser stores it.
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
      await phone.tap('settingsExport');
      const exported = await downloaded(path.join(work, 'GameData'));
      await phone.waitLog('Save transfer: The save file is downloading.');
      assert.deepEqual(exported, await storedSave(page), 'the download is the save file');
      const progress = saveJson(path.join(work, 'GameData'));
      assert.equal(progress.isConsentAccept, true);

      // The same progress with other coins, written by the save tool: the desktop's own file.
      const good = path.join(work, 'good-save');
      progress.coins += 4321;
      fs.writeFileSync(path.join(work, 'good.json'), JSON.stringify(progress));
      execFileSync(saveTool, ['write', path.join(work, 'good.json'), good]);
      const bogus = path.join(work, 'not-a-save.txt');
      fs.writeFileSync(bogus, 'these are not the bytes of a save');

      // A file that is not a save: refused on the screen, the save as it was.
      let chooser = page.waitForFileChooser({ timeout: 10000 });
      await phone.tap('settingsImport');
      await (await chooser).accept([bogus]);
      await phone.waitLog('Save import refused');
      await phone.waitLog('Save transfer failed: That file is not a Patrol City save; your progress is as it was.');
      await phone.waitFrames(10);
      await phone.shot(path.join(shots, 'settings-import-refused.png'));
      assert.deepEqual(await storedSave(page), exported, 'the refused file left the save as it was');

      // The good file: taken in, and the page starts again on it.
      phone.log.lines.length = 0;
      chooser = page.waitForFileChooser({ timeout: 10000 });
      await phone.tap('settingsImport');
      await (await chooser).accept([good]);
      await phone.waitLog('Save imported');
      await phone.waitLog('Analytics: MainMenu');
      await phone.waitFrames(30);
      await phone.shot(path.join(shots, 'settings-imported.png'));
      const after = path.join(work, 'after');
      fs.writeFileSync(after, await storedSave(page));
      assert.equal(saveJson(after).coins, progress.coins, 'the game plays on with the imported coins');
    });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
