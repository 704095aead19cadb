// Makes the one self-contained page: page.html with host.js and the
// program (zervalon.wasm, gzipped and in base64) put in.
//   node assemble.mjs page.html host.js zervalon.wasm zervalon.html
import { readFileSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import process from 'node:process';

const [page, host, program, output] = process.argv.slice(2);
const packed = gzipSync(readFileSync(program), { level: 9 }).toString('base64');
// A function as replacement, so no "$" in the script is taken for a pattern.
const html = readFileSync(page, 'utf8')
  .replace('%PROGRAM%', () => packed)
  .replace('%HOST%', () => readFileSync(host, 'utf8'));
writeFileSync(output, html);
