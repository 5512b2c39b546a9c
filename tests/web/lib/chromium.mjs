// Headless Chromium from the machine (Debian's package, or VARNOK_CHROMIUM),
// driven by playwright-core: no browser of its own is downloaded.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function chromiumPath() {
  if (process.env.VARNOK_CHROMIUM) return process.env.VARNOK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('/bin/sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not installed under that name
    }
  }
  throw new Error('no chromium on PATH (scripts/web.sh build installs it; VARNOK_CHROMIUM names another)');
}

// WebGL2 runs on ANGLE over SwiftShader; the background services are off, as
// this machine's network is closed and they would only fill the log.
export async function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      '--ignore-gpu-blocklist',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
      // Frames keep coming in a page nobody looks at.
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ],
  });
}

// A phone held upright: touch screen, three device pixels to a CSS pixel.
export const PHONE = { width: 412, height: 915, pixelRatio: 3 };

export async function phoneContext(browser, { width = PHONE.width, height = PHONE.height, pixelRatio = PHONE.pixelRatio } = {}) {
  return browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: pixelRatio,
    hasTouch: true,
    isMobile: true,
  });
}
