// Headless Chromium as the page's tests and benchmarks start it (as root it needs --no-sandbox).
'use strict';

function launchChromium(puppeteer, extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'].concat(extraArgs),
  });
}

module.exports = { launchChromium };
