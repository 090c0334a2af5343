// Debian's chromium, headless, as a phone in landscape: the shared start of the browser test
// and the web benchmarks. No network but localhost; a fresh profile each time.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };

export async function launch({ chromium = process.env.CHROMIUM || '/usr/bin/chromium', profile } = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'patrolcity-chromium-'));
  const args = [
    '--headless=new',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-extensions',
    '--disable-default-apps',
    '--metrics-recording-only',
    '--autoplay-policy=user-gesture-required',
    // WebGL 2 in software (SwiftShader) where there is no GPU. The page is composited by the
    // same software GPU: with the GPU process turned off (--disable-gpu) chromium would read the
    // game's whole drawing buffer back to the CPU (a ReadPixels) for every frame it shows, a
    // stall no phone has, and which cost more than half of the frame rate at this size.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // Nothing but this machine: every host name resolves nowhere except localhost.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1',
    `--user-data-dir=${userDataDir}`,
  ];
  // Chromium refuses its sandbox to root; only then it goes without.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, defaultViewport: PHONE });
  return { browser, userDataDir };
}

export async function phonePage(browser, log) {
  const page = await browser.newPage();
  await page.emulate({
    userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
    viewport: PHONE,
  });
  page.on('console', (m) => log(`[page ${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => log(`[page error] ${e.message}`));
  page.on('requestfailed', (r) => log(`[request failed] ${r.url()} ${r.failure()?.errorText}`));
  return page;
}
