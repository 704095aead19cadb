// The page's host for the program: a small WASI system interface in the
// browser (the standard streams, a file system in memory for the picture,
// the clock), a screen that acts on the program's bytes as a terminal
// does, the keyboard, the picture beside the text, and window.zervalon for
// scripts.  The program itself is the same as on every other system; it
// learns only, through the descriptors' type, whether it writes to a
// terminal (the page's screen) or to a pipe (&raw=1).
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.hash.slice(1));
  const raw = params.get('raw') === '1';
  const digitsParam = params.get('digits') ?? '';
  const jspi = typeof WebAssembly.Suspending === 'function' &&
      typeof WebAssembly.promising === 'function';
  // What was typed, one answer a line; #input= starts with these.
  const answers = [];
  const initial = params.has('input') ? params.get('input').split('\n') : [];
  if (initial.length > 0 && initial[initial.length - 1] === '') initial.pop();

  // Lines of a long screen shown at its start and at its end.
  const HEAD = 60;
  const TAIL = 60;
  const PICTURE = 'picture.svg';

  // The scripts' view: done, status, screen().
  const api = {
    done: false,
    status: null,
    mode: raw ? 'raw' : jspi ? 'jspi' : 'rerun',
    firstPrompt: null,
    screen: () => allOutput.join(''),
  };
  window.zervalon = api;

  // ---- the screen: what the program wrote since the last clear ----------
  let allOutput = [];
  let screenChunks = [];
  let head = '';
  let headLines = 0;
  let tail = '';
  let lines = 0;
  let dirty = false;
  const decoder = new TextDecoder();

  function clearScreen() {
    screenChunks = [];
    head = '';
    headLines = 0;
    tail = '';
    lines = 0;
    render();
  }

  // Adds text to the screen: its first lines kept whole, then only the
  // last lines, so a listing of millions of lines costs the page little.
  function addText(text) {
    screenChunks.push(text);
    let rest = text;
    while (headLines < HEAD && rest.length > 0) {
      const end = rest.indexOf('\n');
      if (end < 0) {
        head += rest;
        rest = '';
      } else {
        head += rest.slice(0, end + 1);
        rest = rest.slice(end + 1);
        ++headLines;
        ++lines;
      }
    }
    if (rest.length > 0) {
      let count = 0;
      for (let i = rest.indexOf('\n'); i >= 0; i = rest.indexOf('\n', i + 1)) {
        ++count;
      }
      lines += count;
      tail += rest;
      if (tail.length > 65536) tail = lastLines(tail, TAIL);
    }
    if (!dirty) {
      dirty = true;
      requestAnimationFrame(render);
    }
  }

  // The last n lines of text, and the line it has not ended yet.
  function lastLines(text, n) {
    let at = text.length;
    if (text.endsWith('\n')) --at;
    for (let i = 0; i < n && at > 0; ++i) at = text.lastIndexOf('\n', at - 1);
    return at <= 0 ? text : text.slice(at + 1);
  }

  // The program's bytes at a terminal: the one escape sequence it writes
  // clears the screen, and the rest is text.
  const CLEAR = '\x1b[H\x1b[2J';
  function terminalText(text) {
    for (;;) {
      const at = text.indexOf(CLEAR);
      if (at < 0) break;
      if (at > 0) addText(text.slice(0, at));
      clearScreen();
      text = text.slice(at + CLEAR.length);
    }
    if (text.length > 0) addText(text);
  }

  function render() {
    dirty = false;
    const shown = lastLines(tail, TAIL);
    const hidden = lines - headLines - (shown.match(/\n/g) || []).length;
    $('head').textContent = head;
    $('gap').hidden = hidden <= 0;
    $('gap-count').textContent = String(hidden);
    $('tail').textContent = hidden > 0 ? shown : tail;
    $('typing').textContent = typing;
    $('lines').textContent = lines > HEAD + TAIL ? `${lines} lines` : '';
    $('save').hidden = lines <= HEAD + TAIL;
    $('screen').scrollTop = $('screen').scrollHeight;
  }

  // In the re-run, what the program writes after it came to the end of
  // what was typed is not shown: it is where it waits for the next answer.
  let frozen = false;

  function writeOutput(bytes) {
    if (frozen) return;
    const text = decoder.decode(bytes, { stream: true });
    allOutput.push(text);
    if (raw) {
      addText(text);
    } else {
      terminalText(text);
    }
  }

  function writeError(bytes) {
    const text = new TextDecoder().decode(bytes);
    $('errors').textContent += text;
  }

  $('save').addEventListener('click', () => {
    const blob = new Blob(screenChunks, { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'zervalon-listing.txt';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  // ---- the picture ------------------------------------------------------
  const files = new Map();
  let pictureUrl = null;
  function showPicture() {
    const bytes = files.get(PICTURE);
    if (!bytes || frozen) return;
    if (pictureUrl) URL.revokeObjectURL(pictureUrl);
    pictureUrl = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    $('picture').src = pictureUrl;
    $('picture').hidden = false;
  }

  // ---- the keyboard -----------------------------------------------------
  let typing = '';
  let input = new Uint8Array(0);
  let inputEnded = false;
  let wake = null;
  let interrupted = false;
  const encoder = new TextEncoder();

  function give(bytes) {
    const joined = new Uint8Array(input.length + bytes.length);
    joined.set(input);
    joined.set(bytes, input.length);
    input = joined;
  }

  function answer(line) {
    answers.push(line);
    const link = new URLSearchParams();
    link.set('input', answers.join('\n') + '\n');
    if (digitsParam !== '') link.set('digits', digitsParam);
    history.replaceState(null, '', '#' + link.toString());
    give(encoder.encode(line + '\n'));
    if (wake) wake();
    if (!jspi) rerun();
  }

  const screen = $('screen');
  screen.addEventListener('keydown', (event) => {
    if (api.done || raw) return;
    if (event.ctrlKey && event.key === 'c') {
      interrupted = true;
    } else if (event.key === 'Enter') {
      const line = typing;
      typing = '';
      answer(line);
    } else if (event.key === 'Backspace') {
      typing = typing.slice(0, -1);
    } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      typing += event.key;
    } else {
      return;
    }
    event.preventDefault();
    render();
  });
  screen.addEventListener('paste', (event) => {
    const text = event.clipboardData.getData('text');
    const parts = text.split(/\r?\n/);
    typing += parts.shift();
    for (const part of parts) {
      const line = typing;
      typing = part;
      answer(line);
    }
    event.preventDefault();
    render();
  });
  // Another number of digits is another session: the page starts anew.
  const digitsField = $('digits');
  digitsField.value = digitsParam;
  digitsField.addEventListener('change', () => {
    const value = digitsField.value.trim();
    if (value !== '' && !/^[0-9]+$/.test(value)) return;
    location.hash = value === '' ? '' : `digits=${value}`;
    location.reload();
  });

  $('stop').addEventListener('click', () => {
    interrupted = true;
    screen.focus();
  });

  // ---- WASI -------------------------------------------------------------
  const ERRNO = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, NOENT: 44, SPIPE: 70 };
  const FILETYPE = { UNKNOWN: 0, CHARACTER_DEVICE: 2, DIRECTORY: 3, REGULAR_FILE: 4 };
  class Exit {
    constructor(code) {
      this.code = code;
    }
  }

  function makeSystem(args, { suspend }) {
    let memory = null;
    const view = () => new DataView(memory.buffer);
    const bytes = () => new Uint8Array(memory.buffer);
    const string = (ptr, len) => decoder.decode(bytes().slice(ptr, ptr + len));
    // Open files: descriptor to name and bytes written.
    const open = new Map();
    let nextFd = 4;
    let lastYield = performance.now();

    function gather(iovs, count) {
      const v = view();
      const parts = [];
      for (let i = 0; i < count; ++i) {
        const ptr = v.getUint32(iovs + 8 * i, true);
        const len = v.getUint32(iovs + 8 * i + 4, true);
        parts.push(bytes().slice(ptr, ptr + len));
      }
      return parts;
    }

    function fdstat(fd, out) {
      const v = view();
      let type = FILETYPE.REGULAR_FILE;
      let rights = 0xffffffffn;
      if (fd <= 2) {
        // A terminal has no seek and no tell; a pipe's type is unknown.
        type = raw ? FILETYPE.UNKNOWN : FILETYPE.CHARACTER_DEVICE;
        if (!raw) rights &= ~(0x4n | 0x20n);
      } else if (fd === 3) {
        type = FILETYPE.DIRECTORY;
      } else if (!open.has(fd)) {
        return ERRNO.BADF;
      }
      v.setUint8(out, type);
      v.setUint16(out + 2, 0, true);
      v.setBigUint64(out + 8, rights, true);
      v.setBigUint64(out + 16, rights, true);
      return ERRNO.SUCCESS;
    }

    // Reads typed bytes into the buffers; null when none are there yet.
    // A terminal gives one line a read, and shows it as it is read (its
    // echo), as if typed at the prompt the program has just written.
    function readInput(iovs, count, out) {
      if (input.length === 0 && !inputEnded) return null;
      const v = view();
      let available = input.length;
      if (!raw) {
        const end = input.indexOf(10);
        if (end >= 0) available = end + 1;
      }
      let total = 0;
      for (let i = 0; i < count && total < available; ++i) {
        const ptr = v.getUint32(iovs + 8 * i, true);
        const len = v.getUint32(iovs + 8 * i + 4, true);
        const n = Math.min(len, available - total);
        bytes().set(input.subarray(total, total + n), ptr);
        total += n;
      }
      if (!raw && !frozen) terminalText(decoder.decode(input.subarray(0, total)));
      input = input.slice(total);
      v.setUint32(out, total, true);
      return ERRNO.SUCCESS;
    }

    const wasi = {
      args_sizes_get(countOut, sizeOut) {
        const v = view();
        v.setUint32(countOut, args.length, true);
        v.setUint32(sizeOut, args.reduce((n, a) => n + encoder.encode(a).length + 1, 0), true);
        return ERRNO.SUCCESS;
      },
      args_get(argv, buffer) {
        const v = view();
        for (const arg of args) {
          v.setUint32(argv, buffer, true);
          argv += 4;
          const encoded = encoder.encode(arg);
          bytes().set(encoded, buffer);
          bytes()[buffer + encoded.length] = 0;
          buffer += encoded.length + 1;
        }
        return ERRNO.SUCCESS;
      },
      clock_time_get(id, precision, out) {
        view().setBigUint64(out, BigInt(Math.round(performance.now() * 1e6)), true);
        return ERRNO.SUCCESS;
      },
      fd_close(fd) {
        if (!open.has(fd)) return ERRNO.BADF;
        open.delete(fd);
        return ERRNO.SUCCESS;
      },
      fd_fdstat_get: fdstat,
      fd_prestat_get(fd, out) {
        if (fd !== 3) return ERRNO.BADF;
        view().setUint8(out, 0);
        view().setUint32(out + 4, 1, true);
        return ERRNO.SUCCESS;
      },
      fd_prestat_dir_name(fd, ptr, len) {
        if (fd !== 3) return ERRNO.BADF;
        bytes()[ptr] = 0x2f;
        return ERRNO.SUCCESS;
      },
      fd_seek(fd, offset, whence, out) {
        if (!open.has(fd)) return ERRNO.SPIPE;
        view().setBigUint64(out, BigInt(files.get(open.get(fd)).length), true);
        return ERRNO.SUCCESS;
      },
      fd_read(fd, iovs, count, out) {
        if (fd !== 0) return ERRNO.BADF;
        if (api.firstPrompt === null) api.firstPrompt = performance.now();
        const done = readInput(iovs, count, out);
        if (done !== null) return done;
        if (!suspend) {
          // The re-run: the program has come as far as what was typed.
          frozen = true;
          inputEnded = true;
          return readInput(iovs, count, out);
        }
        return new Promise((resolve) => {
          wake = () => {
            wake = null;
            resolve(readInput(iovs, count, out));
          };
        });
      },
      fd_write(fd, iovs, count, out) {
        const parts = gather(iovs, count);
        let total = 0;
        for (const part of parts) {
          total += part.length;
          if (fd === 1) {
            writeOutput(part);
          } else if (fd === 2) {
            writeError(part);
          } else if (open.has(fd)) {
            const name = open.get(fd);
            const old = files.get(name);
            const joined = new Uint8Array(old.length + part.length);
            joined.set(old);
            joined.set(part, old.length);
            files.set(name, joined);
          } else {
            return ERRNO.BADF;
          }
        }
        view().setUint32(out, total, true);
        // A long listing gives the page its turn now and then, for the
        // Stop button and the screen.
        if (suspend && performance.now() - lastYield > 50) {
          return new Promise((resolve) => {
            setTimeout(() => {
              lastYield = performance.now();
              resolve(ERRNO.SUCCESS);
            }, 0);
          });
        }
        return ERRNO.SUCCESS;
      },
      path_filestat_get(fd, flags, ptr, len, out) {
        const name = string(ptr, len);
        if (!files.has(name)) return ERRNO.NOENT;
        const v = view();
        for (let i = 0; i < 64; i += 8) v.setBigUint64(out + i, 0n, true);
        v.setUint8(out + 16, FILETYPE.REGULAR_FILE);
        v.setBigUint64(out + 32, BigInt(files.get(name).length), true);
        return ERRNO.SUCCESS;
      },
      path_open(dirfd, dirflags, ptr, len, oflags, base, inheriting, fdflags, out) {
        const name = string(ptr, len);
        const exists = files.has(name);
        if (exists && oflags & 4) return ERRNO.EXIST;
        if (!exists && !(oflags & 1)) return ERRNO.NOENT;
        if (!exists || oflags & 8) files.set(name, new Uint8Array(0));
        const fd = nextFd++;
        open.set(fd, name);
        view().setUint32(out, fd, true);
        return ERRNO.SUCCESS;
      },
      path_rename(fd, oldPtr, oldLen, newFd, newPtr, newLen) {
        const from = string(oldPtr, oldLen);
        const to = string(newPtr, newLen);
        if (!files.has(from)) return ERRNO.NOENT;
        files.set(to, files.get(from));
        files.delete(from);
        if (to === PICTURE) showPicture();
        return ERRNO.SUCCESS;
      },
      path_unlink_file(fd, ptr, len) {
        return files.delete(string(ptr, len)) ? ERRNO.SUCCESS : ERRNO.NOENT;
      },
      // Only ever asked whether typed text is waiting, without waiting.  At
      // the terminal it never is: each answer is typed at its prompt, so
      // the program shows all it wrote before it reads.
      poll_oneoff(subscriptions, events, count, out) {
        const v = view();
        let written = 0;
        for (let i = 0; i < count; ++i) {
          const sub = subscriptions + 48 * i;
          const tag = v.getUint8(sub + 8);
          const ready = tag === 0 || tag === 2 ||
              (tag === 1 && raw && (input.length > 0 || inputEnded));
          if (!ready) continue;
          const event = events + 32 * written++;
          v.setBigUint64(event, v.getBigUint64(sub, true), true);
          v.setUint16(event + 8, 0, true);
          v.setUint8(event + 10, tag);
          v.setBigUint64(event + 16, BigInt(input.length), true);
          v.setUint16(event + 24, inputEnded ? 1 : 0, true);
        }
        v.setUint32(out, written, true);
        return ERRNO.SUCCESS;
      },
      proc_exit(code) {
        throw new Exit(code);
      },
    };
    if (suspend) {
      wasi.fd_read = new WebAssembly.Suspending(wasi.fd_read);
      wasi.fd_write = new WebAssembly.Suspending(wasi.fd_write);
    }
    const host = {
      interrupted(clear) {
        if (clear) interrupted = false;
        return interrupted ? 1 : 0;
      },
    };
    return {
      imports: { wasi_snapshot_preview1: wasi, zervalon: host },
      attach(instance) {
        memory = instance.exports.memory;
      },
    };
  }

  // ---- running the program ----------------------------------------------
  let module = null;

  function argumentsOf() {
    const args = ['zervalon', '--plot', PICTURE];
    if (/^[0-9]+$/.test(digitsParam)) args.push('--digits', digitsParam);
    return args;
  }

  function finish(status) {
    api.status = status;
    api.done = true;
    $('stop').disabled = true;
    $('state').textContent = `The program has ended (status ${status}).`;
  }

  function ended(error) {
    if (error instanceof Exit) return error.code;
    $('errors').textContent += `The page failed: ${error}\n`;
    return 70;
  }

  async function runSuspending() {
    const system = makeSystem(argumentsOf(), { suspend: true });
    const instance = await WebAssembly.instantiate(module, system.imports);
    system.attach(instance);
    const start = WebAssembly.promising(instance.exports._start);
    let status = 0;
    try {
      await start();
    } catch (error) {
      status = ended(error);
    }
    finish(status);
  }

  // Runs the program to its end at once on everything typed so far.  In
  // the re-run, its end of input is where it waits for the next answer:
  // only what it wrote before that read is shown.
  function runAtOnce() {
    const system = makeSystem(argumentsOf(), { suspend: false });
    const instance = new WebAssembly.Instance(module, system.imports);
    system.attach(instance);
    let status = 0;
    try {
      instance.exports._start();
    } catch (error) {
      status = ended(error);
    }
    return status;
  }

  function rerun() {
    // Everything again, from the start, on all the answers so far.
    allOutput = [];
    clearScreen();
    $('errors').textContent = '';
    files.clear();
    $('picture').hidden = true;
    input = encoder.encode(answers.map((line) => line + '\n').join(''));
    inputEnded = false;
    frozen = false;
    const status = runAtOnce();
    if (!frozen) finish(status);
    render();
  }

  async function main() {
    const packed = document.getElementById('program').textContent.trim();
    const zipped = Uint8Array.from(atob(packed), (c) => c.charCodeAt(0));
    const stream = new Blob([zipped]).stream().pipeThrough(new DecompressionStream('gzip'));
    module = await WebAssembly.compile(await new Response(stream).arrayBuffer());
    $('mode').textContent = raw ? 'as through a pipe (&raw=1): every answer given at once'
      : jspi ? 'answers read as you type them (this browser suspends WebAssembly: JSPI)'
      : 'this browser cannot pause WebAssembly (no JSPI): each answer runs the ' +
        'whole session again from the start, and Stop has no effect on a listing';
    if (raw) {
      // Through a pipe the typed text is given exactly as it is, its last
      // line end (or none) included.
      input = encoder.encode(params.get('input') ?? '');
      inputEnded = true;
      finish(runAtOnce());
      render();
      return;
    }
    screen.focus();
    if (jspi) {
      const running = runSuspending();
      for (const line of initial) answer(line);
      await running;
    } else {
      $('stop').disabled = true;
      for (const line of initial) answers.push(line);
      rerun();
    }
  }

  main().catch((error) => {
    $('errors').textContent += `The page failed: ${error}\n`;
  });
})();
