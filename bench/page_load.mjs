// Times the browser's page in headless Chromium: how long after opening
// it shows the first prompt (median of RUNS openings), and how long a
// session given through the address takes from opening to the end.
//   node page_load.mjs PAGE RUNS [RAW_INPUT] [CHROMIUM]
// Prints "first-prompt MS" and, with RAW_INPUT, "session MS".
import { resolve } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { startChromium } from '../tests/support/devtools.mjs';

const [page, runs = '5', rawInput = '', chromium = '/usr/bin/chromium'] =
  process.argv.slice(2);
const url = pathToFileURL(resolve(page)).href;
const browser = startChromium(chromium);
const median = (list) => list.sort((a, b) => a - b)[Math.floor((list.length - 1) / 2)];
try {
  const prompts = [];
  for (let i = 0; i < Number(runs); ++i) {
    const tab = await browser.open(`${url}#`);
    await tab.until('window.zervalon && window.zervalon.firstPrompt !== null', 20000, 'prompt');
    // Milliseconds since the page began to load.
    prompts.push(await tab.eval('window.zervalon.firstPrompt'));
    await tab.close();
  }
  console.log(`first-prompt ${median(prompts).toFixed(0)}`);
  if (rawInput !== '') {
    const sessions = [];
    for (let i = 0; i < Number(runs); ++i) {
      const tab = await browser.open(`${url}#raw=1&input=${encodeURIComponent(rawInput)}`);
      await tab.until('window.zervalon && window.zervalon.done', 120000, 'session');
      sessions.push(await tab.eval('performance.now()'));
      await tab.close();
    }
    console.log(`session ${median(sessions).toFixed(0)}`);
  }
} finally {
  await browser.close();
}
