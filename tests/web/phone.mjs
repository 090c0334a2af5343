// The phone's screen as the web tests and benchmarks touch it: where the game's buttons are at
// 915 x 412 CSS pixels, taps that wait for the game's frames, the game's log, and the way from
// the consent screen to bike level 1 (Play -> bike mode -> level 1 -> the garage's three
// choices -> the level, its advert and instructions closed).
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the buttons are on this phone's screen, in CSS pixels (the game lays its 1920 x 1080
// reference out to fit 915 x 412).
export const AT = {
  consentAccept: [552, 293],
  consentPrivacy: [362, 229],
  introSkip: [762, 30],
  dailyRewardClose: [724, 118],
  nameOk: [553, 263],
  play: [457, 141],
  settings: [372, 202],
  settingsExport: [278, 357],
  settingsClose: [457, 357],
  settingsImport: [637, 357],
  bikeMode: [244, 164],
  next: [724, 370],
  level1: [228, 130],
  garageSelect: [686, 358],
  adClose: [880, 34],
  instructionNext: [569, 290],
  leftPad: [228, 320],
  rightPad: [672, 320],
};
export const PAD_REACH = 50; // CSS pixels from a pad's centre to full deflection

export class Phone {
  constructor(page) {
    this.page = page;
    this.log = { lines: [] };
    page.on('console', (m) => this.log.lines.push(m.text()));
    page.on('pageerror', (e) => this.log.lines.push(`[page error] ${e.message}`));
  }
  frames() {
    return this.page.evaluate(() => (window.Module && Module.pcFrames) | 0);
  }
  async waitFrames(n, timeoutMs = 120000) {
    const target = (await this.frames()) + n;
    const end = Date.now() + timeoutMs;
    while ((await this.frames()) < target) {
      if (Date.now() > end) throw new Error(`the game ran no ${n} frames in ${timeoutMs / 1000} s`);
      await sleep(20);
    }
  }
  seen(text) {
    return this.log.lines.some((l) => l.includes(text));
  }
  async waitLog(text, timeoutMs = 120000) {
    const end = Date.now() + timeoutMs;
    while (!this.seen(text)) {
      if (Date.now() > end) throw new Error(`no "${text}" in the game's log after ${timeoutMs / 1000} s`);
      await sleep(50);
    }
  }
  async tap(name) {
    const [x, y] = AT[name];
    await this.page.touchscreen.tap(x, y);
    await this.waitFrames(4);
  }
  async shot(file) {
    await this.page.screenshot({ path: file });
  }
  inspect(objectPath) {
    return this.page.evaluate((p) => Module.pcInspect(p), objectPath);
  }
}

// The save file's bytes as the browser keeps them (IndexedDB, written by the game's data folder),
// once the game has nothing left to store.
export async function storedSave(page, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (await page.evaluate(() => Module.pcStorage.pending())) {
    if (Date.now() > end) throw new Error(`the data folder was not stored within ${timeoutMs / 1000} s`);
    await sleep(100);
  }
  const bytes = await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(new Error('no data folder in IndexedDB'));
        open.onsuccess = () => {
          const db = open.result;
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/Data/GameData');
          get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
          get.onerror = () => reject(new Error('the save file could not be read from IndexedDB'));
        };
      }),
  );
  return bytes && Buffer.from(bytes);
}

/// From the consent screen of a first start to the main menu, every panel of the way closed.
/// `shot(name)`, if given, takes the main menu's screenshot.
export async function toMainMenu(phone, shot) {
  await phone.tap('consentAccept');
  await phone.waitLog('Consent: accepted');
  await phone.waitLog('Introduction: playing');
  await phone.waitFrames(5);
  await phone.tap('introSkip');
  await phone.waitLog('Analytics: MainMenu');
  await phone.waitFrames(10);
  await phone.tap('dailyRewardClose');
  await phone.waitFrames(10);
  await phone.tap('nameOk');
  await phone.waitFrames(10);
  if (shot) await shot('1-main-menu');
}

/// From the consent screen of a first start to bike level 1, ready to ride. `shot(name)`, if
/// given, takes the main menu's screenshot on the way.
export async function goToBikeLevel1(phone, shot) {
  await toMainMenu(phone, shot);
  await phone.tap('play');
  await phone.waitLog('Main_Menu_scene_Play_Btn_Clicked');
  await phone.waitFrames(60);
  await phone.tap('bikeMode');
  await phone.waitFrames(10);
  await phone.tap('next');
  await phone.waitLog('Analytics: Mode_1Selected');
  await phone.waitFrames(60);
  await phone.tap('level1');
  await phone.waitFrames(10);
  await phone.tap('next');
  await phone.waitLog('Garage scene loaded (mode 1, level 1)');
  await phone.waitFrames(30);
  for (let screen = 0; screen < 3; ++screen) {
    // The bike, the officer and the gun: each chosen with the same button.
    await phone.tap('garageSelect');
    await phone.waitFrames(40);
  }
  await phone.waitLog('Instruction page 0 of 2');
  await phone.waitFrames(40);
  await phone.tap('adClose');
  await phone.waitFrames(20);
  await phone.tap('instructionNext');
  await phone.waitFrames(10);
  await phone.tap('instructionNext');
  await phone.waitLog('LeveleManager_HideInGameInstruction_Event_Called');
  await phone.waitFrames(10);
}
