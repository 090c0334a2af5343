// The page around the game, in Debian's chromium as a phone: what a player does besides playing.
// Each case starts at the consent screen of a first start.
// - the first touch turns the sound on; a hidden page runs no frames, pauses the sound, has its
//   data folder stored, and goes on when shown again;
// - the browser's back gesture is the game's Back key;
// - the privacy link opens in a new tab that has no handle on the game's page;
// - after one visit the game starts offline (the service worker's copy);
// - an imported file that is not a save is refused with a message and the save stays as it was;
//   the exported file is the save file's bytes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage } from './browser.mjs';
import { AT, Phone } from './phone.mjs';
import { serveSite } from './site_server.mjs';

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
    await acceptConsent(phone);
    await phone.waitFrames(5);
    await phone.tap('introSkip');
    await phone.waitLog('Analytics: MainMenu');
    await phone.waitFrames(10);
    await phone.tap('dailyRewardClose');
    await phone.waitFrames(10);
    await phone.tap('nameOk');
    await phone.waitFrames(10);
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

test('an import that is not a save is refused and the save stays; export gives its bytes', { timeout: 300000 }, async () => {
  await withPhone(async ({ page, phone }) => {
    await acceptConsent(phone);
    const messages = [];
    await page.exposeFunction('pcTestDone', (ok, message) => messages.push({ ok, message }));
    await page.evaluate(() => {
      Module.pcTransferDone = (ok, message) => window.pcTestDone(ok, message);
    });
    await phone.waitFrames(5);

    // Export: the download is the save file.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'patrolcity-download-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.evaluate(() => Module.pcExportSave());
    const end = Date.now() + 20000;
    while (!fs.existsSync(path.join(downloads, 'GameData'))) {
      assert.ok(Date.now() < end, 'the export downloaded GameData');
      await sleep(100);
    }
    assert.deepEqual(messages.pop(), { ok: true, message: 'The save file is downloading.' });
    const exported = fs.readFileSync(path.join(downloads, 'GameData'));
    assert.ok(exported.length > 0);

    // Import of a file that is not a save.
    const bogus = path.join(downloads, 'not-a-save.txt');
    fs.writeFileSync(bogus, 'these are not the bytes of a save');
    const chooser = page.waitForFileChooser({ timeout: 10000 });
    await page.evaluate(() => Module.pcImportSave());
    await (await chooser).accept([bogus]);
    const end2 = Date.now() + 20000;
    while (messages.length === 0) {
      assert.ok(Date.now() < end2, 'the import answered');
      await sleep(50);
    }
    const refused = messages.pop();
    assert.equal(refused.ok, false);
    assert.match(refused.message, /not a Patrol City save/);
    await phone.waitFrames(5);
    assert.ok(phone.seen('Save import refused'));

    // The save in place is the one exported.
    const again = path.join(downloads, 'again');
    fs.mkdirSync(again);
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: again });
    await page.evaluate(() => Module.pcExportSave());
    const end3 = Date.now() + 20000;
    while (!fs.existsSync(path.join(again, 'GameData'))) {
      assert.ok(Date.now() < end3, 'the second export downloaded GameData');
      await sleep(100);
    }
    await sleep(200);
    assert.deepEqual(fs.readFileSync(path.join(again, 'GameData')), exported, 'the save stayed as it was');
    fs.rmSync(downloads, { recursive: true, force: true });
  });
});
