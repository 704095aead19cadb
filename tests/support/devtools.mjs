// Headless Chromium driven through the DevTools protocol over a pipe
// (descriptors 3 and 4, messages ended by a zero byte): no other program,
// no network.  For the page's test and its benchmark.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Starts Chromium; returns { open(url, options), close() }.
export function startChromium(chromiumPath) {
  const profile = mkdtempSync(join(tmpdir(), 'zervalon-page-'));
  const browser = spawn(chromiumPath, [
    '--headless=new', '--remote-debugging-pipe', '--no-sandbox',
    '--no-first-run', '--disable-gpu', `--user-data-dir=${profile}`,
    'about:blank',
  ], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const [toBrowser, fromBrowser] = [browser.stdio[3], browser.stdio[4]];
  let nextId = 1;
  const pending = new Map();
  let received = '';
  fromBrowser.on('data', (chunk) => {
    received += chunk.toString();
    for (let end = received.indexOf('\0'); end >= 0; end = received.indexOf('\0')) {
      const message = JSON.parse(received.slice(0, end));
      received = received.slice(end + 1);
      const waiting = pending.get(message.id);
      if (!waiting) continue;
      pending.delete(message.id);
      if (message.error) waiting.reject(new Error(JSON.stringify(message.error)));
      else waiting.resolve(message.result);
    }
  });
  function send(method, params = {}, sessionId = undefined) {
    const id = nextId++;
    toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
  }

  // A tab on url; withoutJspi hides JSPI from the page before it loads.
  async function open(url, { withoutJspi = false } = {}) {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const tab = {
      eval: async (expression) => {
        const { result, exceptionDetails } = await send('Runtime.evaluate',
          { expression, awaitPromise: true, returnByValue: true }, sessionId);
        if (exceptionDetails) throw new Error(JSON.stringify(exceptionDetails));
        return result.value;
      },
      key: (params) => send('Input.dispatchKeyEvent', params, sessionId),
      close: () => send('Target.closeTarget', { targetId }),
      // Waits until the expression is true, for at most ms; returns how
      // long it took.
      until: async (expression, ms, what) => {
        const start = Date.now();
        while (!(await tab.eval(expression))) {
          if (Date.now() - start > ms) throw new Error(`${what}: not within ${ms} ms`);
          await sleep(20);
        }
        return Date.now() - start;
      },
    };
    await send('Page.enable', {}, sessionId);
    if (withoutJspi) {
      await send('Page.addScriptToEvaluateOnNewDocument',
        { source: 'delete WebAssembly.Suspending; delete WebAssembly.promising;' }, sessionId);
    }
    await send('Page.navigate', { url }, sessionId);
    return tab;
  }

  async function close() {
    browser.kill();
    await sleep(200);
    rmSync(profile, { recursive: true, force: true });
  }
  return { open, close };
}
