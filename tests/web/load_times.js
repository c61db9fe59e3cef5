// A measurement, not a test: how soon the page shows something, on loopback.
//
//   node tests/web/load_times.js --site build/web/site --chromium /usr/bin/chromium [--runs N]
//
// Each run is a fresh browser context on a fresh server (nothing cached, no service worker
// yet). Printed per run, in ms from the page's start (performance.now() 0): the first
// contentful paint (the loading screen's bar), the pack's last byte, the start card, and then,
// with the card tapped at once, the game's first animation frame; and the two gaps that the
// web goals name: the card after the pack, and the first game frame after the pack leaving out
// the time the card waits for its tap; and the first game frame after the tap.
'use strict';
const path = require('path');
const {serve} = require('./serve.js');
const {option, requireSite, launchChromium} = require('./chromium_page.js');

const args = process.argv.slice(2);
const site = option(args, '--site');
const executable = option(args, '--chromium');
const RUNS = Number(option(args, '--runs', '5'));
requireSite('load_times.js', 'node load_times.js --site DIR --chromium FILE [--runs N]', site, executable);

// In the page before its own scripts: the moment of every state, of the tap, and of the first
// animation frame after the game has started (the game's own frame callback, asked for first,
// runs before it in that frame).
function watchStates() {
  window.qmTimes = {};
  // Capturing, so before the play button's own handler starts the game.
  window.addEventListener('click', () => {
    if (window.qmTimes.tap === undefined) window.qmTimes.tap = performance.now();
  }, true);
  new MutationObserver(() => {
    const state = document.body.dataset.state;
    if (window.qmTimes[state] === undefined) window.qmTimes[state] = performance.now();
    if (state === 'playing')
      requestAnimationFrame(() => { window.qmTimes.frame = performance.now(); });
  }).observe(document, {subtree: true, attributes: true,
                         attributeFilter: ['data-state']});
}

async function main() {
  const server = await serve(path.resolve(site));
  const browser = await launchChromium(executable);
  try {
    console.log('paint  pack  card  frame  card-pack  frame-pack-wait  frame-tap');
    for (let r = 0; r < RUNS; ++r) {
      const context = await browser.newContext({viewport: {width: 1024, height: 768}});
      const page = await context.newPage();
      page.on('pageerror', e => console.log(`page error: ${e}`));
      await page.addInitScript(watchStates);
      await page.goto(server.url);
      await page.waitForFunction(() => ['card', 'failed'].includes(document.body.dataset.state),
                                 null, {timeout: 60000});
      await page.click('#play');
      await page.waitForFunction(() => window.qmTimes.frame !== undefined, null,
                                 {timeout: 60000});
      const t = await page.evaluate(() => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        const pack = performance.getEntriesByName(new URL('quillmere.data', location).href)[0];
        return {paint: paint ? paint.startTime : NaN, pack: pack.responseEnd, ...window.qmTimes};
      });
      const f = x => x.toFixed(0).padStart(5);
      console.log(`${f(t.paint)} ${f(t.pack)} ${f(t.card)} ${f(t.frame)}  ${f(t.card - t.pack)}` +
                  `      ${f(t.frame - t.pack - (t.tap - t.card))}      ${f(t.frame - t.tap)}`);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(e => { console.error(`load_times.js: ${e.message}`); process.exit(1); });
