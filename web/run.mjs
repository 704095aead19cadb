// Runs the browser's program (zervalon.wasm, WebAssembly with WASI) under
// node as a command: node run.mjs PROGRAM.wasm ARGS...  Its standard
// streams are node's own, the whole file system is lent to it, and its
// exit status is node's.  The tests run the program so, as they run the
// native one (CMAKE_CROSSCOMPILING_EMULATOR).
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';
import process from 'node:process';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: {},
  preopens: { '/': '/' },
  returnOnExit: true,
});
// Nobody interrupts a program run from node but by ending node.
const host = { interrupted: () => 0 };
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, {
  wasi_snapshot_preview1: wasi.wasiImport,
  zervalon: host,
});
process.exitCode = wasi.start(instance);
