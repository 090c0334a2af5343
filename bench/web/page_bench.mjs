// The web build's figures in Debian's chromium at the phone's viewport (915 x 412 CSS pixels,
// 2.6 device pixels each) on its software WebGL:
// - the time from opening the page to the consent screen's first frame, on a first visit (a
//   fresh profile: everything over the network from localhost) and on a later one (the service
//   worker's copy);
// - frames per second in bike level 1, standing at the start, at low and at medium quality;
// - the bundle's size, compressed as a server would send it (gzip -9).
//
//   node bench/web/page_bench.mjs          (after ./play --web --build-only)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, phonePage } from '../../tests/web/browser.mjs';
import { Phone, goToBikeLevel1 } from '../../tests/web/phone.mjs';
import { serveSite } from '../../tests/web/site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.PC_WEB_SITE || path.join(root, 'build-web/site');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function timeToConsent(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // The page's own clock, from the start of its navigation to the consent screen's first frame.
  for (;;) {
    const t = await page.evaluate(() => (window.Module && Module.pcFrames >= 1 ? performance.now() : -1)).catch(() => -1);
    if (t >= 0) return t;
    await sleep(10);
  }
}

function bundleSize() {
  let raw = 0;
  let gz = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else {
        const bytes = fs.readFileSync(p);
        raw += bytes.length;
        gz += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(siteDir);
  return { raw, gz };
}

const site = await serveSite(siteDir);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
try {
  const { raw, gz } = bundleSize();
  console.log(`bundle: ${mb(raw)}, ${mb(gz)} compressed with gzip -9 (goal <= 12 MB)`);

  const first = [];
  const later = [];
  for (let i = 0; i < 3; ++i) {
    const { browser, userDataDir } = await launch();
    const page = await phonePage(browser, () => {});
    first.push(await timeToConsent(page, site.url));
    // Let the service worker take its copy, then come back.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1000);
    later.push(await timeToConsent(page, site.url));
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(`time to the consent screen: first visit ${median(first).toFixed(0)} ms, later visit ` +
    `${median(later).toFixed(0)} ms (median of 3; goal <= 3000 ms)`);

  for (const quality of ['low', 'medium']) {
    const { browser, userDataDir } = await launch();
    const page = await phonePage(browser, () => {});
    const phone = new Phone(page);
    await page.goto(`${site.url}?quality=${quality}`, { waitUntil: 'load' });
    await phone.waitFrames(5);
    await goToBikeLevel1(phone);
    await phone.waitFrames(30);
    const f0 = await phone.frames();
    const t0 = Date.now();
    await sleep(10000);
    const fps = ((await phone.frames()) - f0) / ((Date.now() - t0) / 1000);
    console.log(`bike level 1 at ${quality} quality: ${fps.toFixed(1)} frames per second` +
      (quality === 'low' ? ' (goal >= 30)' : ''));
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
} finally {
  site.stop();
}
