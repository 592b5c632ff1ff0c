// The Khronos glTF validator (npm's gltf-validator) on each file named:
// one line per file, "FILE errors E warnings W infos I", the first messages
// of a file with errors or warnings after it; the status 1 where any file
// has an error or a warning, 2 where one cannot be read.
const fs = require('fs');
const validator = require('gltf-validator');

(async () => {
    let bad = 0;
    for (const file of process.argv.slice(2)) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)),
                                                     {maxIssues: 20});
        const i = report.issues;
        console.log(`${file} errors ${i.numErrors} warnings ${i.numWarnings} infos ${i.numInfos}`);
        if (i.numErrors + i.numWarnings > 0) {
            bad = 1;
            for (const m of i.messages) console.log(`  ${m.code} ${m.message} ${m.pointer || ''}`);
        }
    }
    process.exit(bad);
})().catch((e) => {
    console.log(`cannot validate: ${e}`);
    process.exit(2);
});
