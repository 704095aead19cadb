// The browser's page in a real browser: headless Chromium driven through
// the DevTools protocol over a pipe (no other program, no network).  Every
// transcript through the page as through a pipe (&raw=1), a session typed
// at its screen with the picture beside it, a 10^6 listing stopped by the
// Stop button with the page still answering, and the same typed session
// without JSPI (the re-run).  Exit status 77 where there is no Chromium.
//   node page_test.mjs PAGE TRANSCRIPTS DIGITS_TRANSCRIPTS [CHROMIUM]
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { startChromium } from './support/devtools.mjs';

const [pagePath, transcripts, digitsTranscripts, chromiumPath = '/usr/bin/chromium'] =
  process.argv.slice(2);
if (!existsSync(chromiumPath)) {
  console.log(`no Chromium at ${chromiumPath}: the page test is skipped`);
  process.exit(77);
}
const pageUrl = pathToFileURL(resolve(pagePath)).href;
const browser = startChromium(chromiumPath);
// A tab on the page at hash.
const open = (hash, options) => browser.open(`${pageUrl}#${hash}`, options);
const until = (tab, expression, ms, what) => tab.until(expression, ms, what);

// Types text at the focused screen, each line ended by Enter.
async function type(tab, text) {
  for (const ch of text) {
    if (ch === '\n') {
      await tab.key({ type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
      await tab.key({ type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    } else {
      await tab.key({ type: 'keyDown', key: ch, text: ch });
      await tab.key({ type: 'keyUp', key: ch });
    }
  }
}

let failures = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok ? '' : `\n${detail}`}`);
  if (!ok) ++failures;
}

const shown = `document.getElementById('head').textContent +
  (document.getElementById('gap').hidden ? '' : '[gap]') +
  document.getElementById('tail').textContent`;

// A typed session: the last screen as a terminal shows it, and the picture.
const session = '3\n1\n8\n0\n1\n3\n';
const entryScreen = 'Input z\n\nChoose method of input\n' +
  '1)Normal (Input the complex number in the form a+ib).\n' +
  '2)Exponential (Input the complex number in the form r*exp(i*theta)).\n' +
  '1\n\na=8\n\nb=';
const lastScreen = '2+0i\n-1+1.73205i\n-1+-1.73205i\nExit?[y/n]';
async function typedSession(options, mode) {
  const tab = await open('', options);
  await until(tab, 'window.zervalon && window.zervalon.firstPrompt !== null', 10000, 'first prompt');
  check(`${mode}: the page says which way it reads`,
    await tab.eval('window.zervalon.mode') === mode);
  // The answers show where they were typed, as a terminal echoes them.
  await type(tab, session.slice(0, 6));
  await until(tab, `(${shown}).endsWith('b=')`, 10000, 'the prompt for b');
  const entry = await tab.eval(shown);
  check(`${mode}: the screen of an entry, typed answers in it`, entry === entryScreen,
    JSON.stringify(entry));
  await type(tab, session.slice(6));
  await until(tab, `(${shown}).endsWith('Exit?[y/n]')`, 10000, 'the result');
  const screen = await tab.eval(shown);
  check(`${mode}: the typed session's last screen`, screen === lastScreen,
    JSON.stringify(screen));
  await until(tab, `!document.getElementById('picture').hidden &&
    document.getElementById('picture').complete`, 5000, 'the picture');
  check(`${mode}: the picture is drawn beside the text`,
    await tab.eval(`document.getElementById('picture').naturalWidth`) > 0);
  check(`${mode}: the address carries the answers`,
    await tab.eval('location.hash') === '#input=' + encodeURIComponent(session).replace(/%20/g, '+'),
    await tab.eval('location.hash'));
  await type(tab, 'y\n');
  await until(tab, 'window.zervalon.done', 5000, 'the end');
  check(`${mode}: status 0 after y`, await tab.eval('window.zervalon.status') === 0);
  await tab.close();
}

try {
  // Every transcript through the page as through a pipe; a digits
  // transcript with the digits its name begins with.
  const cases = [transcripts, digitsTranscripts].flatMap((folder) =>
    readdirSync(folder).filter((n) => n.endsWith('.in')).sort()
      .map((n) => [folder, n]));
  for (const [folder, name] of cases) {
    const stem = join(folder, name.slice(0, -3));
    const digits = folder === digitsTranscripts ? `&digits=${parseInt(name, 10)}` : '';
    const input = readFileSync(`${stem}.in`, 'utf8');
    const expected = readFileSync(`${stem}.out`, 'utf8');
    const status = existsSync(`${stem}.status`)
      ? Number(readFileSync(`${stem}.status`, 'utf8').trim()) : 0;
    const tab = await open(`raw=1&input=${encodeURIComponent(input)}${digits}`);
    await until(tab, 'window.zervalon && window.zervalon.done', 10000, name);
    const screen = await tab.eval('window.zervalon.screen()');
    check(`raw ${name}`, screen === expected &&
      await tab.eval('window.zervalon.status') === status,
      `screen ${JSON.stringify(screen.slice(0, 400))}`);
    await tab.close();
  }

  await typedSession({}, 'jspi');
  await typedSession({ withoutJspi: true }, 'rerun');

  // A listing of 10^6 values stopped by the Stop button; the page keeps
  // only its first and last lines, and the exit question is answered at once.
  const tab = await open('');
  await until(tab, 'window.zervalon && window.zervalon.firstPrompt !== null', 10000, 'first prompt');
  await type(tab, '3\n1\n2\n0\n1\n1000000\n');
  await until(tab, `(${shown}).includes('[gap]')`, 20000, 'a long listing');
  await tab.eval(`document.getElementById('stop').click()`);
  await until(tab, `(${shown}).endsWith('Exit?[y/n]')`, 10000, 'the interrupt');
  const text = await tab.eval(shown);
  check('the Stop button stops the listing',
    /Interrupted: [0-9]+ of 1000000 values shown\nExit\?\[y\/n\]$/.test(text),
    JSON.stringify(text.slice(-200)));
  const held = await tab.eval(`document.getElementById('screen').textContent`);
  check('the page holds only the first and last lines',
    held.split('\n').length < 200, `${held.split('\n').length} lines`);
  await type(tab, 'y\n');
  const took = await until(tab, 'window.zervalon.done', 2000, 'the exit after a listing');
  check(`the exit question answered in ${took} ms after the listing`, took <= 2000);
  await tab.close();
} catch (error) {
  check('the page test ran to its end', false, String(error.stack));
} finally {
  await browser.close();
}
console.log(failures === 0 ? 'all passed' : `${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
