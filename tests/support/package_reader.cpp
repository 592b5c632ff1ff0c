/*
 * Checks a zip archive's structure and then pulls a 3MF model out of it as an indexed mesh.
 * read_3mf hands the bytes to read_zip, which walks the central directory and the local entries in
 * step, so that one position in each must arrive exactly at its end. The entries' text is then
 * scanned by each_tag, whose callbacks take values out with attribute, number and index_of. No XML
 * tree is built: a tag counts wherever it stands, whatever encloses it. The first fault found ends
 * the reading with its text in error.
 */
#include "tests/support/package_reader.h"

#include <cstdlib>
#include <cstring>

namespace brevane::test {

namespace {

// Goes from the highest byte down, so the bytes 34 12 (hex) give 0x12, then 0x1234. Nothing here
// checks the range: the caller must know that at + bytes lies within b, and bytes may be 8 at
// most.
std::uint64_t little(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int k = bytes - 1; k >= 0; k--) {
        // Without the cast a byte of 0x80 or more could be a negative char and fill the upper bits
        // of v with ones.
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    }
    return v;
}

// The value of attribute name in the tag text, or nullptr-like empty with
// found false.
bool attribute(std::string_view tag, std::string_view name, std::string* value) {
    for (std::size_t at = 0; (at = tag.find(name, at)) != std::string_view::npos; at++) {
        // A match must start a word and be followed by =" to count. Looking for x in <vertex
        // x="1"> first meets the x that ends "vertex", which has an e before it, and goes on to
        // the one after the space. On false, value keeps what it held, which callers use for
        // defaults.
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n');
        const std::size_t eq = at + name.size();
        if (!starts || eq + 1 >= tag.size() || tag[eq] != '=' || tag[eq + 1] != '"') continue;
        const std::size_t end = tag.find('"', eq + 2);
        if (end == std::string_view::npos) return false;
        *value = std::string(tag.substr(eq + 2, end - eq - 2));
        return true;
    }
    return false;
}

bool number(const std::string& text, double* v) {
    if (text.empty()) return false;
    char* end = nullptr;
    *v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "1.5mm" is refused although strtod reads 1.5 from it.
    return end == text.c_str() + text.size();
}

bool index_of(const std::string& text, std::uint64_t* v) {
    // Ten digits at most keep n below 10^10, far from overflowing 64 bits. Whether the index is in
    // range is for the caller to check.
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *v = n;
    return true;
}

// Each tag <name ...> or <name .../> of the text, its text from '<' to
// '>', to each(tag); false where one does not end.
template <class Each>
bool each_tag(std::string_view text, std::string_view name, Each&& each) {
    std::string open = "<";
    open += name;
    for (std::size_t at = 0; (at = text.find(open, at)) != std::string_view::npos;) {
        const std::size_t after = at + open.size();
        // The name must end here, or a longer one matches: "<triangle" is also found in
        // "<triangles>", where the next character is s.
        if (after < text.size() && text[after] != ' ' && text[after] != '/' && text[after] != '>' &&
            text[after] != '\n') {
            at = after;
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) return false;
        // False from the callback stops the scan and is returned just like a tag without an end; a
        // caller who must tell them apart sets an error of its own.
        if (!each(text.substr(at, end - at + 1))) return false;
        at = end;
    }
    return true;
}

}  // namespace

// The register starts as all ones and is complemented at the end, so empty input gives 0, and
// "123456789" gives 0xCBF43926.
std::uint32_t plain_crc32(std::string_view bytes) noexcept {
    std::uint32_t c = 0xFFFFFFFF;
    for (char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ ((c & 1) != 0 ? 0xEDB88320u : 0u);
    }
    return ~c;
}

zip_read_result read_zip(std::string_view b) {
    zip_read_result r;
    // The error: the parts of its text one after another.
    auto fail = [&](std::string_view what, std::string_view why = "") {
        // The entries go, so a failed result holds none. A name passed in as what stays valid,
        // since it belongs to the entry being read, not yet moved into the list.
        r.entries.clear();
        r.error = what;
        r.error += why;
        return r;
    };
    // The size is tested first because b.size() - 22 would wrap around for a shorter input. An
    // archive of just these 22 bytes, all zero after the signature, is valid and has no entries.
    if (b.size() < 22 || little(b, b.size() - 22, 4) != 0x06054b50) {
        return fail("no end of central directory in the last 22 bytes");
    }
    const std::size_t end = b.size() - 22;
    std::uint64_t count = little(b, end + 10, 2);
    std::uint64_t size = little(b, end + 12, 4);
    std::uint64_t directory = little(b, end + 16, 4);
    std::size_t directory_end = end;
    // All ones in the 32-bit offset selects the ZIP64 record, whose 64-bit count, size and offset
    // then replace all three values.
    if (directory == 0xFFFFFFFF) {
        // The ZIP64 locator before the end, and its end record.
        if (end < 20 || little(b, end - 20, 4) != 0x07064b50) return fail("no ZIP64 locator");
        const std::uint64_t record = little(b, end - 20 + 8, 8);
        // The locator takes 20 bytes and the record 56, so the record must be of the shortest form
        // and touch the locator.
        if (record + 56 != end - 20 || little(b, record, 4) != 0x06064b50) {
            return fail("no ZIP64 end record right before its locator");
        }
        count = little(b, record + 32, 8);
        size = little(b, record + 40, 8);
        directory = little(b, record + 48, 8);
        directory_end = record;
        r.zip64_end = true;
    }
    // For one entry "a" of 5 bytes without extras, the local part takes 30 + 1 + 5 = 36 bytes and
    // the directory 46 + 1 = 47, so 36 + 47 = 83 must be where the end record starts.
    if (directory + size != directory_end)
        return fail("the directory does not end where its end is");
    std::uint64_t next = 0;  // where the next local header must start
    std::size_t at = directory;
    for (std::uint64_t k = 0; k < count; k++) {
        if (at + 46 > directory_end || little(b, at, 4) != 0x02014b50) {
            return fail(std::to_string(k), ": no central header");
        }
        zip_entry e;
        const auto flags = little(b, at + 8, 2);
        if (little(b, at + 10, 2) != 0) return fail(std::to_string(k), ": compressed");
        const auto crc = static_cast<std::uint32_t>(little(b, at + 16, 4));
        std::uint64_t compressed = little(b, at + 20, 4);
        std::uint64_t plain = little(b, at + 24, 4);
        const std::size_t name = little(b, at + 28, 2);
        const std::size_t extra = little(b, at + 30, 2);
        const std::size_t comment = little(b, at + 32, 2);
        std::uint64_t offset = little(b, at + 42, 4);
        if (at + 46 + name + extra + comment > directory_end) return fail("a header runs past");
        e.name = std::string(b.substr(at + 46, name));
        // ZIP64's extra field: the sizes and the offset that are all ones.
        for (std::size_t x = at + 46 + name; x + 4 <= at + 46 + name + extra;) {
            const auto tag = little(b, x, 2);
            const std::size_t length = little(b, x + 2, 2);
            std::size_t v = x + 4;
            // The field holds only those values whose 32-bit place is all ones, in this fixed
            // order, so v advances only past a value that was read. With just the offset all ones,
            // the offset comes first.
            if (tag == 1) {
                e.zip64 = true;
                if (plain == 0xFFFFFFFF) plain = little(b, v, 8), v += 8;
                if (compressed == 0xFFFFFFFF) compressed = little(b, v, 8), v += 8;
                if (offset == 0xFFFFFFFF) offset = little(b, v, 8), v += 8;
            }
            // Steps by the declared length, not by v, so fields with other tags are passed over
            // too.
            x += 4 + length;
        }
        at += 46 + name + extra + comment;
        if (compressed != plain) return fail(e.name, ": sizes differ in a stored entry");
        // Entries must follow one another from byte 0 in the directory's order, which rules out
        // gaps, overlaps and anything before the first one.
        if (offset != next) return fail(e.name, ": not where the entry before it ends");
        // The local header.
        if (offset + 30 > b.size() || little(b, offset, 4) != 0x04034b50) {
            return fail(e.name, ": no local header");
        }
        e.version_needed = static_cast<std::uint16_t>(little(b, offset + 4, 2));
        const auto local_flags = little(b, offset + 6, 2);
        if (local_flags != flags) return fail(e.name, ": its flags differ");
        e.descriptor = (flags & 8) != 0;
        const std::size_t local_name = little(b, offset + 26, 2);
        const std::size_t local_extra = little(b, offset + 28, 2);
        // offset + 30 is within b here, so substr does not throw; a name cut off by the end of b
        // compares unequal.
        if (b.substr(offset + 30, local_name) != e.name) return fail(e.name, ": its name differs");
        // Uses the local header's own lengths, as its extra field may differ in length from the
        // directory's.
        const std::uint64_t data = offset + 30 + local_name + local_extra;
        // With flag bit 3 the CRC and sizes follow the data, so the local header's fields are not
        // compared; the descriptor is checked below instead.
        if (!e.descriptor) {
            if (little(b, offset + 14, 4) != crc || little(b, offset + 22, 4) != plain) {
                return fail(e.name, ": its local CRC or size differs");
            }
        }
        if (data + plain > directory) return fail(e.name, ": runs into the directory");
        e.data = std::string(b.substr(data, plain));
        if (plain_crc32(e.data) != crc) return fail(e.name, ": its CRC-32 is wrong");
        next = data + plain;
        if (e.descriptor) {
            // A descriptor is 16 bytes, or 24 where the entry has the ZIP64 field: signature, CRC,
            // then two sizes of 4 or 8 bytes. Both sizes must equal plain, because the entry is
            // stored.
            const std::size_t sizes = e.zip64 ? 8 : 4;
            if (next + 8 + 2 * sizes > directory || little(b, next, 4) != 0x08074b50) {
                return fail(e.name, ": no data descriptor");
            }
            if (little(b, next + 4, 4) != crc ||
                little(b, next + 8, static_cast<int>(sizes)) != plain ||
                little(b, next + 8 + sizes, static_cast<int>(sizes)) != plain) {
                return fail(e.name, ": its descriptor differs from its central header");
            }
            next += 8 + 2 * sizes;
        }
        r.entries.push_back(std::move(e));
    }
    if (next != directory) return fail("bytes between the last entry and the directory");
    // The count must use up the directory exactly; a count too small leaves at short of its end.
    if (at != directory_end) return fail("bytes after the directory's headers");
    return r;
}

// Failures are put in r.error, and r.model.error stays empty, so ask ok() of the whole result.
// What was read before a failure is left in place.
threemf_read_result read_3mf(std::string_view bytes) {
    threemf_read_result r;
    const zip_read_result zip = read_zip(bytes);
    if (!zip.ok()) {
        r.error = "zip: ";
        r.error += zip.error;
        return r;
    }
    // These point into zip.entries, which must stay unchanged while they and the views of their
    // data are in use. Of entries with the same name the last is taken.
    const zip_entry* types = nullptr;
    const zip_entry* rels = nullptr;
    for (const zip_entry& e : zip.entries) {
        if (e.name == "[Content_Types].xml") types = &e;
        if (e.name == "_rels/.rels") rels = &e;
    }
    if (types == nullptr || rels == nullptr) {
        r.error = "no [Content_Types].xml or _rels/.rels";
        return r;
    }
    bool model_type = false;
    // The result of the scan is not needed: if a broken tag hides the model's type, model_type
    // stays false and is reported below.
    each_tag(types->data, "Default", [&](std::string_view tag) {
        std::string extension, type;
        if (attribute(tag, "Extension", &extension) && attribute(tag, "ContentType", &type) &&
            extension == "model" &&
            type == "application/vnd.ms-package.3dmanufacturing-3dmodel+xml") {
            model_type = true;
        }
        return true;
    });
    if (!model_type) {
        r.error = "no content type of the model";
        return r;
    }
    std::string start;
    each_tag(rels->data, "Relationship", [&](std::string_view tag) {
        std::string target, type;
        if (attribute(tag, "Target", &target) && attribute(tag, "Type", &type) &&
            type == "http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel") {
            start = target;
        }
        return true;
    });
    if (start.empty() || start[0] != '/') {
        r.error = "no start part";
        return r;
    }
    const zip_entry* model = nullptr;
    for (const zip_entry& e : zip.entries) {
        // Skips the leading slash, which zip names lack: the target /a/b.model is the entry
        // a/b.model.
        if (start.compare(1, std::string::npos, e.name) == 0) model = &e;
    }
    if (model == nullptr) {
        r.error = "no part ";
        r.error += start;
        return r;
    }
    const std::string_view text = model->data;
    each_tag(text, "model", [&](std::string_view tag) {
        attribute(tag, "unit", &r.unit);
        // Stops after the first model tag; the false is no error here and is ignored.
        return false;
    });
    each_tag(text, "object", [&](std::string_view tag) {
        r.objects++;
        attribute(tag, "type", &r.object_type);
        attribute(tag, "name", &r.model.name);
        return true;
    });
    indexed_mesh& m = r.model.mesh;
    std::string error;
    // The order matters: all vertices are read in a first pass over the text, so that triangles
    // are checked against the full list. A failing pass keeps the later ones from running.
    const bool read =
        each_tag(text, "vertex",
                 [&](std::string_view tag) {
                     std::string x, y, z;
                     vec3 p;
                     if (!attribute(tag, "x", &x) || !attribute(tag, "y", &y) ||
                         !attribute(tag, "z", &z) || !number(x, &p[0]) || !number(y, &p[1]) ||
                         !number(z, &p[2])) {
                         // The number counts from 0, as triangles do when they refer to vertices:
                         // after three good ones the text says "vertex 3".
                         error = "vertex " + std::to_string(m.positions.size()) + ": " +
                                 std::string(tag);
                         return false;
                     }
                     m.positions.push_back(p);
                     return true;
                 }) &&
        each_tag(text, "triangle",
                 [&](std::string_view tag) {
                     std::string a, b, c;
                     index3 t;
                     // t starts out unset; the range tests come last, so they run only once
                     // index_of has filled all three.
                     if (!attribute(tag, "v1", &a) || !attribute(tag, "v2", &b) ||
                         !attribute(tag, "v3", &c) || !index_of(a, &t[0]) || !index_of(b, &t[1]) ||
                         !index_of(c, &t[2]) || t[0] >= m.positions.size() ||
                         t[1] >= m.positions.size() || t[2] >= m.positions.size()) {
                         error =
                             "triangle " + std::to_string(m.faces.size()) + ": " + std::string(tag);
                         return false;
                     }
                     m.faces.push_back(t);
                     return true;
                 }) &&
        each_tag(text, "item", [&](std::string_view tag) {
            r.items++;
            std::string transform;
            // An item without a transform leaves r.transform as it was, the identity if no earlier
            // item set it.
            if (!attribute(tag, "transform", &transform)) return true;
            const char* p = transform.c_str();
            for (double& v : r.transform) {
                char* end = nullptr;
                v = std::strtod(p, &end);
                // strtod skips white space before a number and leaves end at p when it finds none,
                // as it does at the end of the string after, say, 11 numbers.
                if (end == p) {
                    error = "a transform of less than 12 numbers";
                    return false;
                }
                p = end;
            }
            return true;
        });
    // A pass that failed without a text met a tag with no closing bracket, since the callbacks set
    // error before they return false.
    if (!read) r.error = error.empty() ? "a tag does not end" : error;
    return r;
}

}  // namespace brevane::test
