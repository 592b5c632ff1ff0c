#include "tests/support/mesh_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>
#include <utility>

#include "tests/support/vectors.h"

namespace brevane::test {

namespace {

// ---------------------------------------------------------------------------
// Text helpers shared by the readers

std::string quoted(std::string_view text) {
    // A fuzzer's bytes go into messages as escapes, so that a message is
    // always one printable line.
    std::string out = "'";
    for (char c : text.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out + (text.size() > 40 ? "...'" : "'");
}

std::string at_line(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// A decimal number as C's strtod reads one, a leading '+' allowed; false
// for anything else, trailing text, and values past double's range.
bool to_double(std::string_view text, double* out) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+' || text[0] == 'i' || text[0] == 'I' || text[0] == 'n' ||
        text[0] == 'N') {
        return false;  // from_chars would take "inf" and "nan"; the formats write neither
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && std::isfinite(*out);
}

// Decimal digits alone, within 64 bits.
bool to_unsigned(std::string_view text, std::uint64_t* out) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

bool to_signed(std::string_view text, std::int64_t* out) {
    if (text.empty()) return false;
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    if (!to_unsigned(text, &magnitude) ||
        magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    *out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The words of a line of OBJ or OFF text, a # comment left off.
std::vector<std::string_view> words_of(std::string_view line) {
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) i++;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) i++;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Calls each(line, number) for every line of text, numbered from 1; stops
// where each returns false, and returns whether it went through.
template <class Each>
bool for_each_line(std::string_view text, Each&& each) {
    std::size_t line = 1;
    for (std::size_t from = 0; from < text.size(); line++) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        if (!each(text.substr(from, end - from), line)) return false;
        from = end + 1;
    }
    return true;
}

// ---------------------------------------------------------------------------
// POV-Ray tokens

enum class token_kind { word, directive, number, punct, end };

struct token {
    token_kind kind;
    std::string_view text;
    std::size_t line;
};

bool is_word_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_word_char(char c) {
    return is_word_start(c) || (c >= '0' && c <= '9');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Splits text into words, #directives, numbers (a sign, digits and points,
// an exponent: checked when read) and the marks { } < > , =; comments and
// white space go. Returns an error text for a character that starts none
// and for a comment without its end.
std::string tokenize(std::string_view text, std::vector<token>* out) {
    std::size_t line = 1, i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            line++;
            i++;
        } else if (is_blank(c)) {
            i++;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t start = line;
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return at_line(start, "a comment that does not end");
            line += static_cast<std::size_t>(std::count(
                text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end), '\n'));
            i = end + 2;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') i++;
        } else if (is_word_start(c) || c == '#') {
            const std::size_t start = i++;
            while (i < n && is_word_char(text[i])) i++;
            if (c == '#' && i == start + 1) return at_line(line, "a '#' without a directive");
            out->push_back({c == '#' ? token_kind::directive : token_kind::word,
                            text.substr(start, i - start), line});
        } else if (is_digit(c) || c == '.' || c == '-' || c == '+') {
            const std::size_t start = i++;
            while (i < n && (is_digit(text[i]) || text[i] == '.')) i++;
            if (i < n && (text[i] == 'e' || text[i] == 'E')) {
                i++;
                if (i < n && (text[i] == '-' || text[i] == '+')) i++;
                while (i < n && is_digit(text[i])) i++;
            }
            out->push_back({token_kind::number, text.substr(start, i - start), line});
        } else if (c == '{' || c == '}' || c == '<' || c == '>' || c == ',' || c == '=' ||
                   c == ';' || c == '(' || c == ')') {
            out->push_back({token_kind::punct, text.substr(i, 1), line});
            i++;
        } else {
            return at_line(line, "unexpected character " + quoted(text.substr(i, 1)));
        }
    }
    out->push_back({token_kind::end, {}, line});
    return {};
}

// The order of a mesh2's items, as POV-Ray reads them.
constexpr std::string_view mesh2_items[] = {"vertex_vectors", "normal_vectors", "uv_vectors",
                                            "face_indices",   "normal_indices", "uv_indices",
                                            "inside_vector"};

// A recursive descent over the tokens. Every step returns false after its
// first failure, whose text error keeps.
class pov_parser {
  public:
    explicit pov_parser(const std::vector<token>& tokens) : tokens_(tokens) {}

    bool scene(pov_scene* s) {
        while (peek().kind != token_kind::end) {
            const token& t = next();
            if (t.kind != token_kind::directive || t.text != "#declare") {
                return fail(t, "expected #declare, found " + describe(t));
            }
            const token& name = next();
            if (name.kind != token_kind::word) {
                return fail(name, "expected a name after #declare, found " + describe(name));
            }
            if (!punct('=', "after #declare " + std::string(name.text))) return false;
            // A value: "#declare NAME = NUMBER;".
            if (peek().kind == token_kind::number) {
                double v = 0;
                if (!number(&v, "a value") || !punct(';', "after a value")) return false;
                s->values.push_back({std::string(name.text), v});
                continue;
            }
            pov_declaration d{std::string(name.text), t.line, {}};
            if (!object(&d.object, 0)) return false;
            s->declarations.push_back(std::move(d));
            latest_[s->declarations.back().name] = s->declarations.size() - 1;
        }
        return true;
    }

    std::string error;

  private:
    static constexpr int max_nesting = 32;

    const token& peek() const { return tokens_[at_]; }
    const token& next() {
        const token& t = tokens_[at_];
        if (t.kind != token_kind::end) at_++;
        return t;
    }
    bool peek_punct(char c) const {
        return peek().kind == token_kind::punct && peek().text[0] == c;
    }
    bool peek_word(std::string_view w) const {
        return peek().kind == token_kind::word && peek().text == w;
    }

    static std::string describe(const token& t) {
        return t.kind == token_kind::end ? "the end of the text" : quoted(t.text);
    }

    bool fail(const token& t, const std::string& what) { return fail(t.line, what); }
    bool fail(std::size_t line, const std::string& what) {
        if (error.empty()) error = at_line(line, what);
        return false;
    }

    bool punct(char c, const std::string& where) {
        const token& t = next();
        if (t.kind == token_kind::punct && t.text[0] == c) return true;
        return fail(t, std::string("expected '") + c + "' " + where + ", found " + describe(t));
    }

    bool number(double* out, const char* what) {
        const token& t = next();
        if (t.kind == token_kind::number && to_double(t.text, out)) return true;
        return fail(t, std::string("expected a number for ") + what + ", found " + describe(t));
    }

    bool whole(std::uint64_t* out, const char* what) {
        const token& t = next();
        if (t.kind == token_kind::number && to_unsigned(t.text, out)) return true;
        return fail(t,
                    std::string("expected a whole number for ") + what + ", found " + describe(t));
    }

    // < x, y, z > of n numbers.
    template <std::size_t n>
    bool vector(std::array<double, n>* v, const char* what) {
        if (!punct('<', std::string("to open ") + what)) return false;
        for (std::size_t k = 0; k < n; k++) {
            if (k > 0 && !punct(',', std::string("between the numbers of ") + what)) return false;
            if (!number(&(*v)[k], what)) return false;
        }
        return punct('>', std::string("to close ") + what);
    }

    // < a, b, c > of whole numbers, each below limit (the length of the list
    // they index).
    bool indices(index3* v, std::uint64_t limit, const char* list, const char* indexed) {
        const std::size_t line = peek().line;
        if (!punct('<', std::string("to open an entry of ") + list)) return false;
        for (int k = 0; k < 3; k++) {
            if (k > 0 && !punct(',', std::string("in an entry of ") + list)) return false;
            if (!whole(&(*v)[k], list)) return false;
        }
        if (!punct('>', std::string("to close an entry of ") + list)) return false;
        for (std::uint64_t i : *v) {
            if (i >= limit) {
                return fail(line, std::string(list) + ": index " + std::to_string(i) +
                                      " past the " + std::to_string(limit) + " " + indexed);
            }
        }
        return true;
    }

    // NAME { COUNT, entry, entry ... }, the name already read; entry reads
    // one entry.
    template <class T, class Entry>
    bool list(pov_list<T>* l, const token& name, Entry&& entry) {
        const std::string what(name.text);
        l->present = true;
        if (!punct('{', "after " + what) || !whole(&l->declared, "the count of a list")) {
            return false;
        }
        while (peek_punct(',')) {
            next();
            T e{};
            if (!entry(&e)) return false;
            l->entries.push_back(e);
        }
        if (!punct('}', "to close " + what)) return false;
        if (l->entries.size() != l->declared) {
            return fail(name, what + " declares " + std::to_string(l->declared) +
                                  " entries but lists " + std::to_string(l->entries.size()));
        }
        return true;
    }

    bool mesh2(pov_mesh2* m, const token& keyword) {
        if (!punct('{', "after mesh2")) return false;
        std::size_t stage = 0;  // items read so far, by their place in mesh2_items
        std::size_t normals_line = 0, uvs_line = 0;
        while (!peek_punct('}')) {
            const token& t = next();
            const auto* found = std::find(std::begin(mesh2_items), std::end(mesh2_items), t.text);
            if (t.kind != token_kind::word || found == std::end(mesh2_items)) {
                return fail(t, "expected a list of a mesh2 or '}', found " + describe(t));
            }
            const std::size_t item = static_cast<std::size_t>(found - std::begin(mesh2_items)) + 1;
            if (item <= stage) {
                return fail(t, std::string(t.text) + " after " +
                                   std::string(mesh2_items[stage - 1]) +
                                   ": a mesh2's lists come once each, in the order vertex_vectors, "
                                   "normal_vectors, uv_vectors, face_indices, normal_indices, "
                                   "uv_indices, inside_vector");
            }
            if (item > 4 && item < 7 && stage < 4) {
                return fail(t, std::string(t.text) + " before face_indices");
            }
            stage = item;
            const auto vec3_entry = [this](vec3* v) { return vector(v, "a vector"); };
            bool ok = true;
            switch (item) {
                case 1:
                    ok = list(&m->vertex_vectors, t, vec3_entry);
                    break;
                case 2:
                    normals_line = t.line;
                    ok = list(&m->normal_vectors, t, vec3_entry);
                    break;
                case 3:
                    uvs_line = t.line;
                    ok = list(&m->uv_vectors, t,
                              [this](vec2* v) { return vector(v, "a uv vector"); });
                    break;
                case 4:
                    if (!m->vertex_vectors.present) return fail(t, "face_indices without vertices");
                    ok = list(&m->face_indices, t, [&](index3* v) {
                        return indices(v, m->vertex_vectors.entries.size(), "face_indices",
                                       "vertex_vectors");
                    });
                    break;
                case 5:
                    if (!m->normal_vectors.present) {
                        return fail(t, "normal_indices without normal_vectors");
                    }
                    ok = list(&m->normal_indices, t, [&](index3* v) {
                        return indices(v, m->normal_vectors.entries.size(), "normal_indices",
                                       "normal_vectors");
                    });
                    break;
                case 6:
                    if (!m->uv_vectors.present) return fail(t, "uv_indices without uv_vectors");
                    ok = list(&m->uv_indices, t, [&](index3* v) {
                        return indices(v, m->uv_vectors.entries.size(), "uv_indices", "uv_vectors");
                    });
                    break;
                default:
                    m->inside_vector.emplace();
                    ok = vector(&*m->inside_vector, "inside_vector");
                    break;
            }
            if (!ok) return false;
            const pov_list<index3>* own = item == 5   ? &m->normal_indices
                                          : item == 6 ? &m->uv_indices
                                                      : nullptr;
            if (own != nullptr && own->entries.size() != m->face_indices.entries.size()) {
                return fail(t, std::string(t.text) + " lists " +
                                   std::to_string(own->entries.size()) + " entries for " +
                                   std::to_string(m->face_indices.entries.size()) + " faces");
            }
        }
        next();
        if (!m->vertex_vectors.present || !m->face_indices.present) {
            return fail(keyword, "a mesh2 needs vertex_vectors and face_indices");
        }
        // Without their own indices the face indices index the normals and
        // the uvs, which then must be one a vertex.
        const std::size_t vertices = m->vertex_vectors.entries.size();
        if (m->normal_vectors.present && !m->normal_indices.present &&
            m->normal_vectors.entries.size() != vertices) {
            return fail(normals_line, "normal_vectors lists " +
                                          std::to_string(m->normal_vectors.entries.size()) +
                                          " normals for " + std::to_string(vertices) +
                                          " vertices, and there are no normal_indices");
        }
        if (m->uv_vectors.present && !m->uv_indices.present &&
            m->uv_vectors.entries.size() != vertices) {
            return fail(uvs_line, "uv_vectors lists " +
                                      std::to_string(m->uv_vectors.entries.size()) + " uvs for " +
                                      std::to_string(vertices) +
                                      " vertices, and there are no uv_indices");
        }
        return true;
    }

    // "#ifdef (NAME) texture { NAME } #end": the texture a scene may
    // declare, its name into name; or a chain of them, "#ifdef (NAME)
    // texture { NAME } #else #ifdef (OTHER) ... #end #end", the first
    // declared of the names taken, the first into name and every one into
    // chain.
    bool texture_if_declared(std::string* name, std::vector<std::string>* chain = nullptr) {
        int open = 0;
        for (;;) {
            const token& ifdef = next();
            if (ifdef.kind != token_kind::directive || ifdef.text != "#ifdef") {
                return fail(ifdef, "expected #ifdef, found " + describe(ifdef));
            }
            open++;
            if (!punct('(', "after #ifdef")) return false;
            const token& declared = next();
            if (declared.kind != token_kind::word) {
                return fail(declared, "expected a name in #ifdef, found " + describe(declared));
            }
            if (!punct(')', "after #ifdef's name")) return false;
            const token& texture = next();
            if (texture.kind != token_kind::word || texture.text != "texture" ||
                !punct('{', "after texture")) {
                return fail(texture, "expected texture { NAME }, found " + describe(texture));
            }
            const token& used = next();
            if (used.kind != token_kind::word || used.text != declared.text) {
                return fail(used, "expected the texture " + quoted(declared.text) + ", found " +
                                      describe(used));
            }
            if (!punct('}', "to close a texture")) return false;
            if (name->empty()) *name = std::string(declared.text);
            if (chain != nullptr) chain->push_back(std::string(declared.text));
            const token& after = next();
            if (after.kind == token_kind::directive && after.text == "#else" && chain != nullptr) {
                continue;
            }
            if (after.kind != token_kind::directive || after.text != "#end") {
                return fail(after, "expected #end, found " + describe(after));
            }
            break;
        }
        for (int k = 1; k < open; k++) {
            const token& end = next();
            if (end.kind != token_kind::directive || end.text != "#end") {
                return fail(end, "expected #end, found " + describe(end));
            }
        }
        return true;
    }

    bool blob(pov_blob* b) {
        if (!punct('{', "after blob")) return false;
        bool threshold = false;
        while (!peek_punct('}')) {
            if (peek().kind == token_kind::directive && b->texture.empty()) {
                if (!texture_if_declared(&b->texture, &b->textures)) return false;
                continue;
            }
            const token& t = next();
            if (t.kind == token_kind::word && t.text == "threshold" && !threshold) {
                threshold = true;
                if (!number(&b->threshold, "a blob's threshold")) return false;
                continue;
            }
            if (t.kind != token_kind::word || (t.text != "sphere" && t.text != "cylinder")) {
                return fail(t, "expected threshold, sphere, cylinder or '}' in a blob, found " +
                                   describe(t));
            }
            pov_blob_component c;
            c.cylinder = t.text == "cylinder";
            const std::string where = "in a blob's " + std::string(t.text);
            if (!punct('{', where) || !vector(&c.a, "a blob component's centre")) return false;
            if (c.cylinder) {
                if (!punct(',', where) || !vector(&c.b, "a blob cylinder's end")) return false;
            } else {
                c.b = c.a;
            }
            if (!punct(',', where) || !number(&c.radius, "a blob component's radius") ||
                !punct(',', where)) {
                return false;
            }
            if (peek_word("strength")) next();
            if (!number(&c.strength, "a blob component's strength") || !punct('}', where)) {
                return false;
            }
            b->components.push_back(c);
        }
        next();
        return true;
    }

    bool sphere(pov_sphere* s) {
        if (!punct('{', "after sphere") || !vector(&s->centre, "a sphere's centre") ||
            !punct(',', "in a sphere") || !number(&s->radius, "a sphere's radius")) {
            return false;
        }
        if (peek().kind == token_kind::directive && !texture_if_declared(&s->texture)) {
            return false;
        }
        return punct('}', "to close a sphere");
    }

    bool transform(pov_transform* t) {
        const token& w = next();
        if (w.text == "matrix") {
            t->kind = pov_transform_kind::matrix;
            return vector(&t->values, "a matrix");
        }
        vec3 v{};
        t->kind = w.text == "rotate" ? pov_transform_kind::rotate : pov_transform_kind::translate;
        if (!vector(&v, w.text == "rotate" ? "a rotate" : "a translate")) return false;
        std::copy(v.begin(), v.end(), t->values.begin());
        return true;
    }

    // The name of an object declared before, and its declaration's index.
    bool declared_name(std::string* name, std::size_t* declaration) {
        const token& t = next();
        if (t.kind != token_kind::word) {
            return fail(t, "expected the name of an object, found " + describe(t));
        }
        const auto declared = latest_.find(std::string(t.text));
        if (declared == latest_.end()) {
            return fail(t, quoted(t.text) + " is not declared before it is used");
        }
        *name = std::string(t.text);
        *declaration = declared->second;
        return true;
    }

    // "{ NAME [transform] }" after "object": a placed copy, into u.
    bool placed_copy(pov_union* u) {
        if (!punct('{', "after object")) return false;
        pov_member m;
        if (!declared_name(&m.name, &m.declaration)) return false;
        if (peek_word("rotate") || peek_word("matrix") || peek_word("translate")) {
            if (!transform(&m.transform)) return false;
        }
        if (!punct('}', "after object { " + m.name + " [transform]")) return false;
        u->members.push_back(std::move(m));
        return true;
    }

    bool union_of(pov_union* u, int depth) {
        if (!punct('{', "after union")) return false;
        while (!peek_punct('}')) {
            const token& t = peek();
            if (t.kind == token_kind::word && t.text == "object") {
                next();
                if (!placed_copy(u)) return false;
            } else if (t.kind == token_kind::word && (t.text == "mesh2" || t.text == "union" ||
                                                      t.text == "blob" || t.text == "sphere")) {
                auto inner = std::make_shared<pov_object>();
                if (!object(inner.get(), depth + 1)) return false;
                pov_member m;
                m.inline_object = std::move(inner);
                u->members.push_back(std::move(m));
            } else {
                return fail(t,
                            "expected object, an object or '}' in a union, found " + describe(t));
            }
        }
        next();
        return true;
    }

    // "{ OBJECT plane { -y, D } }" after "intersection": OBJECT cut by the
    // plane, read as a union of it alone with the height above which it is
    // kept.
    bool intersection(pov_union* u, int depth) {
        if (!punct('{', "after intersection")) return false;
        if (peek_word("object")) {
            next();
            if (!placed_copy(u)) return false;
        } else {
            auto inner = std::make_shared<pov_object>();
            if (!object(inner.get(), depth + 1)) return false;
            pov_member m;
            m.inline_object = std::move(inner);
            u->members.push_back(std::move(m));
        }
        bool cut = false;
        if (peek_word("plane")) {
            next();
            if (!punct('{', "after plane")) return false;
            const token& minus = next();
            const token& y = next();
            if (minus.kind != token_kind::number || minus.text != "-" ||
                y.kind != token_kind::word || y.text != "y") {
                return fail(y, "expected -y as the plane's normal, found " + describe(y));
            }
            double d = 0;
            if (!punct(',', "in a plane") || !number(&d, "a plane's distance") ||
                !punct('}', "to close a plane")) {
                return false;
            }
            u->above = -d;
            cut = true;
        }
        if (peek_word("object")) {
            next();
            if (!punct('{', "after object")) return false;
            std::string name;
            std::size_t declaration = 0;
            if (!declared_name(&name, &declaration)) return false;
            const token& inverse = next();
            if (inverse.kind != token_kind::word || inverse.text != "inverse") {
                return fail(inverse, "expected inverse, found " + describe(inverse));
            }
            if (!punct('}', "after object { NAME inverse")) return false;
            u->removed = declaration;
            cut = true;
        }
        if (!cut)
            return fail(peek(),
                        "expected plane or object in an intersection, found " + describe(peek()));
        return punct('}', "to close an intersection");
    }

    bool object(pov_object* o, int depth) {
        const token& t = next();
        if (depth > max_nesting) {
            return fail(t, "objects written inside others more than " +
                               std::to_string(max_nesting) + " deep");
        }
        if (t.kind == token_kind::word) {
            if (t.text == "mesh2") return mesh2(&o->value.emplace<pov_mesh2>(), t);
            if (t.text == "union") return union_of(&o->value.emplace<pov_union>(), depth);
            if (t.text == "intersection") {
                return intersection(&o->value.emplace<pov_union>(), depth);
            }
            if (t.text == "blob") return blob(&o->value.emplace<pov_blob>());
            if (t.text == "sphere") return sphere(&o->value.emplace<pov_sphere>());
            // One placed copy alone, read as a union of one.
            if (t.text == "object") return placed_copy(&o->value.emplace<pov_union>());
        }
        return fail(
            t, "expected mesh2, union, intersection, blob, sphere or object, found " + describe(t));
    }

    const std::vector<token>& tokens_;
    std::size_t at_ = 0;
    std::unordered_map<std::string, std::size_t> latest_;  // each name's last declaration
};

// ---------------------------------------------------------------------------
// Placement

// The cosine and sine of an angle in degrees; exact at whole multiples of
// 90, where the C library's are off by an ulp (cos 90 = 6e-17).
void cos_sin(double degrees, double* c, double* s) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    if (r == 0 || r == 90 || r == 180 || r == 270) {
        const int quarter = static_cast<int>(r / 90);
        *c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
        *s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
        return;
    }
    const double radians = degrees * (std::acos(-1.0) / 180);
    *c = std::cos(radians);
    *s = std::sin(radians);
}

struct placer {
    const pov_scene& scene;
    std::size_t max_triangles;
    placement* out;
    std::size_t visits = 0;

    static constexpr int max_depth = 64;

    std::size_t max_visits() const {
        return max_triangles > std::numeric_limits<std::size_t>::max() / 4
                   ? std::numeric_limits<std::size_t>::max()
                   : 4 * max_triangles;
    }

    bool fail(const std::string& what) {
        out->error = what;
        return false;
    }

    bool object(const pov_object& o, const affine& to_world, int depth) {
        if (depth > max_depth) {
            return fail("unions nested more than " + std::to_string(max_depth) + " deep");
        }
        // A fuzzer's unions of unions of copies multiply, of blobs too, which
        // have no triangles; the visits are bounded as well, so that a run
        // ends. A scene of mesh2s within the triangles' bound visits fewer.
        if (++visits > max_visits()) {
            return fail("more than " + std::to_string(max_visits()) + " objects placed");
        }
        switch (o.kind()) {
            case pov_kind::mesh2: {
                const pov_mesh2& m = std::get<pov_mesh2>(o.value);
                const auto& v = m.vertex_vectors.entries;
                if (m.face_indices.entries.size() > max_triangles - out->triangles.size()) {
                    return fail("more than " + std::to_string(max_triangles) + " triangles");
                }
                for (const index3& f : m.face_indices.entries) {
                    triangle t;
                    for (int k = 0; k < 3; k++) {
                        if (f[k] >= v.size()) return fail("a face index past the vertices");
                        t[k] = apply(to_world, v[f[k]]);
                    }
                    out->triangles.push_back(t);
                }
                return true;
            }
            case pov_kind::union_of:
                for (const pov_member& m : std::get<pov_union>(o.value).members) {
                    const affine world = then(affine_of(m.transform), to_world);
                    if (m.inline_object) {
                        if (!object(*m.inline_object, world, depth + 1)) return false;
                    } else if (m.declaration >= scene.declarations.size()) {
                        return fail("a member names declaration " + std::to_string(m.declaration) +
                                    " of " + std::to_string(scene.declarations.size()));
                    } else if (!object(scene.declarations[m.declaration].object, world,
                                       depth + 1)) {
                        return false;
                    }
                }
                return true;
            case pov_kind::blob: {
                // Each component alone: its field strength (1 - (d/r)^2)^2
                // meets the threshold at d = r sqrt(1 - sqrt(threshold /
                // strength)); a cylinder's ends are round. Rigid maps keep
                // the distance, so the lowest point is the lowest centre's
                // less it.
                out->other_leaves++;
                const pov_blob& b = std::get<pov_blob>(o.value);
                for (const pov_blob_component& k : b.components) {
                    const double d = k.radius * std::sqrt(1 - std::sqrt(b.threshold / k.strength));
                    const double low =
                        std::min(apply(to_world, k.a)[1], apply(to_world, k.b)[1]) - d;
                    out->lowest_surface = std::min(out->lowest_surface, low);
                }
                return true;
            }
            case pov_kind::sphere: {
                out->other_leaves++;
                const pov_sphere& ball = std::get<pov_sphere>(o.value);
                out->lowest_surface =
                    std::min(out->lowest_surface, apply(to_world, ball.centre)[1] - ball.radius);
                return true;
            }
        }
        return true;
    }
};

// ---------------------------------------------------------------------------
// Welding

using cell = std::array<std::int64_t, 3>;

struct cell_hash {
    std::size_t operator()(const cell& c) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : c) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

// The cell of a coordinate in a grid of the tolerance's size; far or not
// finite coordinates are held at the grid's edge, so that no cast
// overflows.
std::int64_t cell_of(double x, double size) {
    constexpr double limit = 4611686018427387904.0;  // 2^62: a neighbour's cell fits too
    double c = std::floor(x / size);
    if (!(c > -limit)) c = -limit;
    if (!(c < limit)) c = limit;
    return static_cast<std::int64_t>(c);
}

// For each position, the earliest kept position within tolerance on each
// coordinate, or itself where there is none. A point within tolerance of
// a kept one lies in its cell or a neighbouring one.
std::vector<std::size_t> representatives(const std::vector<vec3>& p, double tolerance) {
    std::vector<std::size_t> rep(p.size());
    std::unordered_map<cell, std::vector<std::size_t>, cell_hash> cells;
    for (std::size_t i = 0; i < p.size(); i++) {
        const cell c = {cell_of(p[i][0], tolerance), cell_of(p[i][1], tolerance),
                        cell_of(p[i][2], tolerance)};
        std::size_t best = i;
        for (std::int64_t dx = -1; dx <= 1; dx++)
            for (std::int64_t dy = -1; dy <= 1; dy++)
                for (std::int64_t dz = -1; dz <= 1; dz++) {
                    const auto found = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                    if (found == cells.end()) continue;
                    for (std::size_t j : found->second) {
                        if (j < best && std::fabs(p[j][0] - p[i][0]) <= tolerance &&
                            std::fabs(p[j][1] - p[i][1]) <= tolerance &&
                            std::fabs(p[j][2] - p[i][2]) <= tolerance) {
                            best = j;
                        }
                    }
                }
        rep[i] = best;
        if (best == i) cells[c].push_back(i);
    }
    return rep;
}

// For each position, the first position of exactly its coordinates.
std::vector<std::size_t> exact_representatives(const std::vector<vec3>& p) {
    using key = std::array<std::uint64_t, 3>;
    auto key_of = [](const vec3& v) {
        key k;
        for (int a = 0; a < 3; a++) k[a] = std::bit_cast<std::uint64_t>(v[a] == 0 ? 0.0 : v[a]);
        return k;
    };
    std::vector<std::pair<key, std::size_t>> order;
    order.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); i++) order.emplace_back(key_of(p[i]), i);
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> rep(p.size());
    for (std::size_t k = 0; k < order.size(); k++) {
        rep[order[k].second] = k > 0 && order[k - 1].first == order[k].first
                                   ? rep[order[k - 1].second]
                                   : order[k].second;
    }
    return rep;
}

// The mesh with each position replaced by its representative, the kept
// positions in their order.
indexed_mesh renumbered(const indexed_mesh& mesh, const std::vector<std::size_t>& rep) {
    indexed_mesh out = mesh;
    out.positions.clear();
    std::vector<std::uint64_t> number(rep.size());
    for (std::size_t i = 0; i < rep.size(); i++) {
        if (rep[i] == i) {
            number[i] = out.positions.size();
            out.positions.push_back(mesh.positions[i]);
        } else {
            number[i] = number[rep[i]];
        }
    }
    for (index3& f : out.faces) {
        for (std::uint64_t& i : f) {
            if (i < number.size()) i = number[i];
        }
    }
    return out;
}

bool valid(const indexed_mesh& m, const index3& f) {
    return f[0] < m.positions.size() && f[1] < m.positions.size() && f[2] < m.positions.size();
}

// ---------------------------------------------------------------------------
// Binary helpers

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t{le32(p)} | std::uint64_t{le32(p + 4)} << 32;
}
float le_float(const unsigned char* p) {
    return std::bit_cast<float>(le32(p));
}

// PLY's scalar types, by both of their names.
enum class ply_type { int8, uint8, int16, uint16, int32, uint32, float32, float64 };

bool ply_type_of(std::string_view name, ply_type* t) {
    static const std::pair<std::string_view, ply_type> names[] = {
        {"char", ply_type::int8},      {"int8", ply_type::int8},
        {"uchar", ply_type::uint8},    {"uint8", ply_type::uint8},
        {"short", ply_type::int16},    {"int16", ply_type::int16},
        {"ushort", ply_type::uint16},  {"uint16", ply_type::uint16},
        {"int", ply_type::int32},      {"int32", ply_type::int32},
        {"uint", ply_type::uint32},    {"uint32", ply_type::uint32},
        {"float", ply_type::float32},  {"float32", ply_type::float32},
        {"double", ply_type::float64}, {"float64", ply_type::float64}};
    for (const auto& [n, type] : names) {
        if (n == name) {
            *t = type;
            return true;
        }
    }
    return false;
}

std::size_t size_of(ply_type t) {
    switch (t) {
        case ply_type::int8:
        case ply_type::uint8:
            return 1;
        case ply_type::int16:
        case ply_type::uint16:
            return 2;
        case ply_type::float64:
            return 8;
        default:
            return 4;
    }
}

bool is_integer(ply_type t) {
    return t != ply_type::float32 && t != ply_type::float64;
}

// The value at p of type t; integers exactly (all fit a double's 53 bits).
double value_of(ply_type t, const unsigned char* p) {
    switch (t) {
        case ply_type::int8:
            return static_cast<std::int8_t>(p[0]);
        case ply_type::uint8:
            return p[0];
        case ply_type::int16:
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
        case ply_type::uint16:
            return static_cast<std::uint16_t>(p[0] | p[1] << 8);
        case ply_type::int32:
            return static_cast<std::int32_t>(le32(p));
        case ply_type::uint32:
            return le32(p);
        case ply_type::float32:
            return le_float(p);
        case ply_type::float64:
            return std::bit_cast<double>(le64(p));
    }
    return 0;
}

struct ply_property {
    std::string name;
    bool list = false;
    ply_type count_type = ply_type::uint8;
    ply_type type = ply_type::float32;
};

struct ply_element {
    std::string name;
    std::uint64_t count = 0;
    std::size_t line = 0;
    std::vector<ply_property> properties;

    // The index of the property of that name, or -1.
    int find(std::string_view n) const {
        for (std::size_t k = 0; k < properties.size(); k++) {
            if (properties[k].name == n) return static_cast<int>(k);
        }
        return -1;
    }
};

mesh_read_result read_ply_unguarded(std::string_view bytes) {
    mesh_read_result r;
    auto fail = [&r](const std::string& what) {
        r.error = what;
        return r;
    };
    std::vector<ply_element> elements;
    std::size_t at = 0, line = 0;
    bool format = false, ended = false;
    while (!ended) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) return fail("the header has no end_header line");
        std::string_view text = bytes.substr(at, end - at);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        at = end + 1;
        line++;
        if (line == 1) {
            if (text != "ply") return fail("not PLY: the first line is not 'ply'");
            continue;
        }
        const std::vector<std::string_view> w = words_of(text);
        if (w.empty()) return fail(at_line(line, "a blank line in the header"));
        if (w[0] == "comment" || w[0] == "obj_info") continue;
        if (w[0] == "format") {
            if (w.size() != 3 || w[1] != "binary_little_endian" || w[2] != "1.0") {
                return fail(at_line(line, "only format binary_little_endian 1.0 is read"));
            }
            format = true;
        } else if (w[0] == "element") {
            ply_element e;
            if (w.size() != 3 || !to_unsigned(w[2], &e.count)) {
                return fail(at_line(line, "expected element NAME COUNT"));
            }
            e.name = std::string(w[1]);
            e.line = line;
            elements.push_back(std::move(e));
        } else if (w[0] == "property") {
            if (elements.empty()) return fail(at_line(line, "a property before any element"));
            ply_property p;
            bool ok;
            if (w.size() == 5 && w[1] == "list") {
                p.list = true;
                ok = ply_type_of(w[2], &p.count_type) && is_integer(p.count_type) &&
                     ply_type_of(w[3], &p.type);
                p.name = std::string(w[4]);
            } else {
                ok = w.size() == 3 && ply_type_of(w[1], &p.type);
                p.name = w.size() == 3 ? std::string(w[2]) : "";
            }
            if (!ok) {
                return fail(at_line(line,
                                    "expected property TYPE NAME or property list "
                                    "COUNT_TYPE TYPE NAME, with an integer COUNT_TYPE"));
            }
            if (elements.back().find(p.name) >= 0) {
                return fail(at_line(line, "a second property " + quoted(p.name)));
            }
            elements.back().properties.push_back(std::move(p));
        } else if (w[0] == "end_header" && w.size() == 1) {
            ended = true;
        } else {
            return fail(at_line(line, "unexpected header line " + quoted(text)));
        }
    }
    if (!format) return fail("the header has no format line");

    // Where the mesh's properties are: x y z, nx ny nz, and a uv pair.
    const ply_element* vertex = nullptr;
    const ply_element* face = nullptr;
    for (const ply_element& e : elements) {
        if (e.name == "vertex" && vertex == nullptr) vertex = &e;
        if (e.name == "face" && face == nullptr) face = &e;
    }
    if (vertex == nullptr || face == nullptr) return fail("no element vertex or no element face");
    int position[3], normal[3], uv[2] = {-1, -1};
    for (int k = 0; k < 3; k++) {
        position[k] = vertex->find(std::string(1, "xyz"[k]));
        normal[k] = vertex->find(std::string("n") + "xyz"[k]);
    }
    static const std::pair<const char*, const char*> uv_names[] = {
        {"u", "v"}, {"s", "t"}, {"texture_u", "texture_v"}};
    for (const auto& [u, v] : uv_names) {
        if (uv[0] < 0 && uv[1] < 0) {
            uv[0] = vertex->find(u);
            uv[1] = vertex->find(v);
        }
    }
    if (position[0] < 0 || position[1] < 0 || position[2] < 0) {
        return fail(at_line(vertex->line, "element vertex without x, y and z"));
    }
    const int normals = (normal[0] >= 0) + (normal[1] >= 0) + (normal[2] >= 0);
    if (normals != 0 && normals != 3) {
        return fail(at_line(vertex->line, "element vertex with some of nx, ny, nz"));
    }
    if ((uv[0] < 0) != (uv[1] < 0)) {
        return fail(at_line(vertex->line, "element vertex with one of a pair of uv properties"));
    }
    for (int k :
         {position[0], position[1], position[2], normal[0], normal[1], normal[2], uv[0], uv[1]}) {
        if (k >= 0 && vertex->properties[static_cast<std::size_t>(k)].list) {
            return fail(at_line(vertex->line, "a vertex coordinate that is a list"));
        }
    }
    int corners = face->find("vertex_indices");
    if (corners < 0) corners = face->find("vertex_index");
    if (corners < 0 || !face->properties[static_cast<std::size_t>(corners)].list ||
        !is_integer(face->properties[static_cast<std::size_t>(corners)].type)) {
        return fail(at_line(face->line,
                            "element face without a list of integers "
                            "vertex_indices"));
    }

    // The data: every element's entries in header order, each property in
    // turn; what the mesh does not use is read past.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<double> values;
    for (const ply_element& e : elements) {
        if (e.properties.empty()) continue;  // its entries take no bytes
        for (std::uint64_t i = 0; i < e.count; i++) {
            values.clear();
            std::vector<std::uint64_t> polygon;
            for (std::size_t k = 0; k < e.properties.size(); k++) {
                const ply_property& p = e.properties[k];
                auto short_of = [&]() {
                    return fail("the data ends inside " + e.name + " " + std::to_string(i) +
                                " of " + std::to_string(e.count));
                };
                if (!p.list) {
                    if (bytes.size() - at < size_of(p.type)) return short_of();
                    values.push_back(value_of(p.type, data + at));
                    at += size_of(p.type);
                    continue;
                }
                if (bytes.size() - at < size_of(p.count_type)) return short_of();
                const double n = value_of(p.count_type, data + at);
                at += size_of(p.count_type);
                if (n < 0) return fail(e.name + " " + std::to_string(i) + ": a negative count");
                const auto count = static_cast<std::uint64_t>(n);
                if (count > (bytes.size() - at) / size_of(p.type)) return short_of();
                const bool indices = &e == face && static_cast<int>(k) == corners;
                if (indices && count < 3) {
                    return fail("face " + std::to_string(i) + " has " + std::to_string(count) +
                                " corners: a face has three at least");
                }
                if (indices) polygon.clear();
                for (std::uint64_t c = 0; c < count; c++) {
                    const double v = value_of(p.type, data + at);
                    at += size_of(p.type);
                    if (!indices) continue;
                    if (v < 0 || v >= static_cast<double>(vertex->count)) {
                        return fail("face " + std::to_string(i) + ": index " +
                                    std::to_string(static_cast<long long>(v)) + " past the " +
                                    std::to_string(vertex->count) + " vertices");
                    }
                    polygon.push_back(static_cast<std::uint64_t>(v));
                }
                values.push_back(0);
            }
            if (&e == face) {
                // A polygon fanned from its first corner, as readers do.
                for (std::size_t c = 1; c + 1 < polygon.size(); c++) {
                    r.mesh.faces.push_back({polygon[0], polygon[c], polygon[c + 1]});
                }
                continue;
            }
            if (&e != vertex) continue;
            auto get = [&](int k) { return values[static_cast<std::size_t>(k)]; };
            const vec3 p = {get(position[0]), get(position[1]), get(position[2])};
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
                return fail("vertex " + std::to_string(i) + ": a coordinate not finite");
            }
            r.mesh.positions.push_back(p);
            if (normals) r.mesh.normals.push_back({get(normal[0]), get(normal[1]), get(normal[2])});
            if (uv[0] >= 0) r.mesh.uvs.push_back({get(uv[0]), get(uv[1])});
        }
    }
    if (at != bytes.size()) {
        return fail(std::to_string(bytes.size() - at) + " bytes after the last element");
    }
    if (normals) r.mesh.normal_faces = r.mesh.faces;
    if (uv[0] >= 0) r.mesh.uv_faces = r.mesh.faces;
    return r;
}

// Runs a reader, turning a failure to allocate into an error text, so that
// nothing is thrown out of the readers.
template <class Result, class Read>
Result guarded(Read&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        Result r;
        r.error = std::string("cannot read: ") + e.what();
        return r;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

const pov_declaration* pov_scene::find(std::string_view name) const noexcept {
    for (auto d = declarations.rbegin(); d != declarations.rend(); ++d) {
        if (d->name == name) return &*d;
    }
    return nullptr;
}

pov_read_result read_pov(std::string_view text) {
    return guarded<pov_read_result>([text] {
        pov_read_result r;
        std::vector<token> tokens;
        r.error = tokenize(text, &tokens);
        if (!r.error.empty()) return r;
        pov_parser parser(tokens);
        if (!parser.scene(&r.scene)) r.error = parser.error;
        return r;
    });
}

affine affine_of(const pov_transform& transform) noexcept {
    affine a;
    const auto& v = transform.values;
    switch (transform.kind) {
        case pov_transform_kind::none:
            break;
        case pov_transform_kind::translate:
            a.t = {v[0], v[1], v[2]};
            break;
        case pov_transform_kind::matrix:
            std::copy(v.begin(), v.begin() + 9, a.m.begin());
            a.t = {v[9], v[10], v[11]};
            break;
        case pov_transform_kind::rotate: {
            // POV-Ray's matrices for a row: about x, y' = c y - s z and
            // z' = s y + c z; about y, x' = c x + s z and z' = c z - s x;
            // about z, x' = c x - s y and y' = s x + c y.
            double c, s;
            affine x, y, z;
            cos_sin(v[0], &c, &s);
            x.m = {1, 0, 0, 0, c, s, 0, -s, c};
            cos_sin(v[1], &c, &s);
            y.m = {c, 0, -s, 0, 1, 0, s, 0, c};
            cos_sin(v[2], &c, &s);
            z.m = {c, s, 0, -s, c, 0, 0, 0, 1};
            a = then(then(x, y), z);
            break;
        }
    }
    return a;
}

affine then(const affine& first, const affine& second) noexcept {
    // (p A + a) B + b = p (A B) + (a B + b).
    affine r;
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            double sum = 0;
            for (int k = 0; k < 3; k++) sum += first.m[3 * row + k] * second.m[3 * k + col];
            r.m[3 * row + col] = sum;
        }
    }
    r.t = apply(second, first.t);
    return r;
}

vec3 apply(const affine& a, const vec3& p) noexcept {
    vec3 r;
    for (int col = 0; col < 3; col++) {
        r[col] = p[0] * a.m[col] + p[1] * a.m[3 + col] + p[2] * a.m[6 + col] + a.t[col];
    }
    return r;
}

placement place(const pov_scene& scene, std::string_view name, std::size_t max_triangles) {
    return guarded<placement>([&] {
        placement out;
        const pov_declaration* d = scene.find(name);
        if (d == nullptr) {
            out.error = quoted(name) + " is not declared";
            return out;
        }
        placer p{scene, max_triangles, &out};
        if (!p.object(d->object, affine{}, 0)) out.triangles.clear();
        return out;
    });
}

mesh_read_result read_obj(std::string_view text) {
    return guarded<mesh_read_result>([text] {
        mesh_read_result r;
        indexed_mesh& m = r.mesh;
        int form = -1;  // of the first face: 0 v, 1 v/vt, 2 v//vn, 3 v/vt/vn
        bool named = false;
        // An index as OBJ writes it, 1-based or counted back from the last,
        // among count entries so far.
        auto resolve = [](std::string_view w, std::size_t count, std::uint64_t* out) {
            std::int64_t k;
            if (!to_signed(w, &k) || k == 0) return false;
            const auto n = static_cast<std::int64_t>(count);
            if (k > n || -k > n) return false;
            *out = static_cast<std::uint64_t>(k > 0 ? k - 1 : n + k);
            return true;
        };
        for_each_line(text, [&](std::string_view line, std::size_t number) {
            const std::vector<std::string_view> w = words_of(line);
            auto fail = [&](const std::string& what) {
                r.error = at_line(number, what);
                return false;
            };
            if (w.empty() || w[0] == "g" || w[0] == "s" || w[0] == "usemtl" || w[0] == "mtllib") {
                return true;
            }
            auto numbers = [&](std::size_t least, std::size_t most, double* out) {
                if (w.size() - 1 < least || w.size() - 1 > most) return false;
                for (std::size_t k = 1; k < w.size(); k++) {
                    if (!to_double(w[k], &out[k - 1])) return false;
                }
                return true;
            };
            double v[4];
            if (w[0] == "v") {
                if (!numbers(3, 4, v)) return fail("expected v x y z [w]");
                m.positions.push_back({v[0], v[1], v[2]});
            } else if (w[0] == "vn") {
                if (!numbers(3, 3, v)) return fail("expected vn x y z");
                m.normals.push_back({v[0], v[1], v[2]});
            } else if (w[0] == "vt") {
                if (!numbers(2, 3, v)) return fail("expected vt u v [w]");
                m.uvs.push_back({v[0], v[1]});
            } else if (w[0] == "o") {
                if (named) return fail("a second o line: one object a file is read");
                named = true;
                // The name is the rest of the line, inner blanks and all.
                std::string_view rest = line.substr(0, std::min(line.size(), line.find('#')));
                rest.remove_prefix(rest.find('o') + 1);
                while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
                while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
                r.name = std::string(rest);
            } else if (w[0] == "f") {
                if (w.size() < 4) {
                    return fail("a face of " + std::to_string(w.size() - 1) +
                                " corners: a face has three at least");
                }
                // A polygon fanned from its first corner, as readers do.
                const std::size_t corners = w.size() - 1;
                std::vector<std::uint64_t> p(corners), t(corners), n(corners);
                for (std::size_t k = 0; k < corners; k++) {
                    const std::string_view c = w[static_cast<std::size_t>(k) + 1];
                    const std::size_t s1 = c.find('/');
                    const std::size_t s2 =
                        s1 == std::string_view::npos ? std::string_view::npos : c.find('/', s1 + 1);
                    const std::string_view vt = s1 == std::string_view::npos
                                                    ? std::string_view{}
                                                    : c.substr(s1 + 1, s2 - s1 - 1);
                    const int this_form = s1 == std::string_view::npos   ? 0
                                          : s2 == std::string_view::npos ? 1
                                          : vt.empty()                   ? 2
                                                                         : 3;
                    if (form < 0) form = this_form;
                    if (this_form != form) {
                        return fail("corner " + quoted(c) +
                                    " not of the form of the first face's corners");
                    }
                    if (!resolve(c.substr(0, s1), m.positions.size(), &p[k])) {
                        return fail("corner " + quoted(c) + ": no such vertex");
                    }
                    if ((form == 1 || form == 3) && !resolve(vt, m.uvs.size(), &t[k])) {
                        return fail("corner " + quoted(c) + ": no such texture vertex");
                    }
                    if (form >= 2 && !resolve(c.substr(s2 + 1), m.normals.size(), &n[k])) {
                        return fail("corner " + quoted(c) + ": no such normal");
                    }
                }
                for (std::size_t k = 1; k + 1 < corners; k++) {
                    m.faces.push_back({p[0], p[k], p[k + 1]});
                    if (form == 1 || form == 3) m.uv_faces.push_back({t[0], t[k], t[k + 1]});
                    if (form >= 2) m.normal_faces.push_back({n[0], n[k], n[k + 1]});
                }
            } else {
                return fail("unknown statement " + quoted(w[0]));
            }
            return true;
        });
        return r;
    });
}

mesh_read_result read_stl(std::string_view bytes) {
    return guarded<mesh_read_result>([bytes] {
        mesh_read_result r;
        if (bytes.size() < 84) {
            r.error = std::to_string(bytes.size()) +
                      " bytes: shorter than the 84 of the header "
                      "and count";
            return r;
        }
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::uint64_t n = le32(data + 80);
        if (bytes.size() != 84 + 50 * n) {
            r.error = std::to_string(n) + " triangles need " + std::to_string(84 + 50 * n) +
                      " bytes, the file has " + std::to_string(bytes.size());
            return r;
        }
        r.name = std::string(bytes.substr(0, std::min<std::size_t>(80, bytes.find('\0'))));
        indexed_mesh& m = r.mesh;
        for (std::uint64_t k = 0; k < n; k++) {
            const unsigned char* t = data + 84 + 50 * k;
            float f[12];
            for (int i = 0; i < 12; i++) {
                f[i] = le_float(t + 4 * i);
                if (!std::isfinite(f[i])) {
                    r = {};
                    r.error = "triangle " + std::to_string(k) + ": a number not finite";
                    return r;
                }
            }
            m.normals.push_back({f[0], f[1], f[2]});
            m.normal_faces.push_back({k, k, k});
            for (int c = 1; c <= 3; c++)
                m.positions.push_back({f[3 * c], f[3 * c + 1], f[3 * c + 2]});
            m.faces.push_back({3 * k, 3 * k + 1, 3 * k + 2});
        }
        return r;
    });
}

mesh_read_result read_ply(std::string_view bytes) {
    return guarded<mesh_read_result>([bytes] { return read_ply_unguarded(bytes); });
}

mesh_read_result read_off(std::string_view text) {
    return guarded<mesh_read_result>([text] {
        mesh_read_result r;
        indexed_mesh& m = r.mesh;
        bool header = false, counted = false;
        std::uint64_t vertices = 0, faces = 0, edges = 0, polygons = 0;
        std::size_t last = 0;
        for_each_line(text, [&](std::string_view line, std::size_t number) {
            const std::vector<std::string_view> w = words_of(line);
            auto fail = [&](const std::string& what) {
                r.error = at_line(number, what);
                return false;
            };
            last = number;
            if (w.empty()) return true;
            if (!header) {
                header = true;
                return w.size() == 1 && w[0] == "OFF" ? true : fail("expected OFF");
            }
            if (!counted) {
                counted = true;
                if (w.size() != 3 || !to_unsigned(w[0], &vertices) || !to_unsigned(w[1], &faces) ||
                    !to_unsigned(w[2], &edges)) {
                    return fail("expected the counts of vertices, faces and edges");
                }
                return true;
            }
            if (m.positions.size() < vertices) {
                vec3 p;
                if (w.size() != 3 || !to_double(w[0], &p[0]) || !to_double(w[1], &p[1]) ||
                    !to_double(w[2], &p[2])) {
                    return fail("expected vertex " + std::to_string(m.positions.size()) +
                                " as x y z");
                }
                m.positions.push_back(p);
                return true;
            }
            if (polygons < faces) {
                // "k a b c ...", a polygon fanned from its first corner.
                std::uint64_t k = 0;
                std::vector<std::uint64_t> f;
                bool good = !w.empty() && to_unsigned(w[0], &k) && k >= 3 && w.size() == k + 1;
                for (std::size_t c = 1; good && c < w.size(); c++) {
                    std::uint64_t i = 0;
                    good = to_unsigned(w[c], &i);
                    f.push_back(i);
                }
                if (!good) {
                    return fail("expected face " + std::to_string(polygons) +
                                " as k a b c ...: k corners at least 3, nothing after them");
                }
                for (std::uint64_t i : f) {
                    if (i >= vertices) {
                        return fail("index " + std::to_string(i) + " past the " +
                                    std::to_string(vertices) + " vertices");
                    }
                }
                for (std::size_t c = 1; c + 1 < f.size(); c++) {
                    m.faces.push_back({f[0], f[c], f[c + 1]});
                }
                polygons++;
                return true;
            }
            return fail("text after the last face");
        });
        if (r.error.empty() && (!counted || m.positions.size() < vertices || polygons < faces)) {
            const std::string what =
                !header    ? "no OFF line"
                : !counted ? "no counts line"
                           : "the text ends before the last " +
                                 std::string(m.positions.size() < vertices ? "vertex" : "face");
            r.error = last == 0 ? what : at_line(last, what);
        }
        return r;
    });
}

indexed_mesh mesh_of(const pov_mesh2& mesh) noexcept {
    indexed_mesh m;
    m.positions = mesh.vertex_vectors.entries;
    m.faces = mesh.face_indices.entries;
    m.normals = mesh.normal_vectors.entries;
    m.uvs = mesh.uv_vectors.entries;
    if (mesh.normal_vectors.present) {
        m.normal_faces =
            mesh.normal_indices.present ? mesh.normal_indices.entries : mesh.face_indices.entries;
    }
    if (mesh.uv_vectors.present) {
        m.uv_faces = mesh.uv_indices.present ? mesh.uv_indices.entries : mesh.face_indices.entries;
    }
    return m;
}

indexed_mesh soup_of(const std::vector<triangle>& triangles) noexcept {
    indexed_mesh m;
    for (const triangle& t : triangles) {
        const std::uint64_t k = m.positions.size();
        m.positions.insert(m.positions.end(), t.begin(), t.end());
        m.faces.push_back({k, k + 1, k + 2});
    }
    return m;
}

indexed_mesh weld_exact(const indexed_mesh& mesh) noexcept {
    return renumbered(mesh, exact_representatives(mesh.positions));
}

indexed_mesh weld_within(const indexed_mesh& mesh, double tolerance) noexcept {
    if (!(tolerance > 0)) return weld_exact(mesh);
    return renumbered(mesh, representatives(mesh.positions, tolerance));
}

duplicate_check duplicates(const indexed_mesh& mesh, double tolerance) noexcept {
    const std::vector<std::size_t> rep = tolerance > 0 ? representatives(mesh.positions, tolerance)
                                                       : exact_representatives(mesh.positions);
    duplicate_check d;
    for (std::size_t i = 0; i < rep.size(); i++) {
        if (rep[i] == i) continue;
        if (d.duplicates++ == 0) {
            d.first = rep[i];
            d.second = i;
        }
    }
    return d;
}

closed_check check_closed(const indexed_mesh& mesh) noexcept {
    closed_check r;
    for (std::size_t k = 0; k < mesh.faces.size(); k++) {
        const index3& f = mesh.faces[k];
        if (!valid(mesh, f) || f[0] == f[1] || f[1] == f[2] || f[0] == f[2]) {
            r = {false, k, f[0], f[1],
                 "face " + std::to_string(k) +
                     (valid(mesh, f) ? " repeats a corner"
                                     : " has an index past the " +
                                           std::to_string(mesh.positions.size()) + " positions")};
            return r;
        }
    }
    using edge = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<edge> edges;
    edges.reserve(3 * mesh.faces.size());
    for (const index3& f : mesh.faces) {
        for (int k = 0; k < 3; k++) edges.push_back({f[k], f[(k + 1) % 3]});
    }
    std::sort(edges.begin(), edges.end());
    auto uses = [&edges](std::uint64_t a, std::uint64_t b) {
        const auto range = std::equal_range(edges.begin(), edges.end(), edge{a, b});
        return static_cast<std::size_t>(range.second - range.first);
    };
    for (std::size_t k = 0; k < mesh.faces.size(); k++) {
        const index3& f = mesh.faces[k];
        for (int c = 0; c < 3; c++) {
            const std::uint64_t a = f[c], b = f[(c + 1) % 3];
            const std::size_t forth = uses(a, b), back = uses(b, a);
            if (forth == 1 && back == 1) continue;
            r = {false, k, a, b,
                 "edge (" + std::to_string(a) + ", " + std::to_string(b) + ") of face " +
                     std::to_string(k) + " is used " + std::to_string(forth) + " times, (" +
                     std::to_string(b) + ", " + std::to_string(a) + ") " + std::to_string(back)};
            return r;
        }
    }
    return r;
}

outward_check check_outward(const indexed_mesh& mesh) noexcept {
    outward_check r;
    r.volume = enclosed_volume(mesh);
    r.outward = r.volume > 0;
    for (std::size_t k = 0; k < mesh.faces.size(); k++) {
        const index3& f = mesh.faces[k];
        if (!valid(mesh, f)) continue;
        const vec3 &a = mesh.positions[f[0]], &b = mesh.positions[f[1]], &c = mesh.positions[f[2]];
        const vec3 n = cross(minus(b, a), minus(c, a));
        const vec3 centre = {a[0] + b[0] + c[0], a[1] + b[1] + c[1], a[2] + b[2] + c[2]};
        if (dot(n, centre) < -1e-9 * std::sqrt(dot(n, n) * dot(centre, centre))) {
            if (r.inward_faces++ == 0) r.first_inward = k;
        }
    }
    return r;
}

long long euler_characteristic(const indexed_mesh& mesh) noexcept {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> edges;
    long long faces = 0;
    for (const index3& f : mesh.faces) {
        if (!valid(mesh, f)) continue;
        faces++;
        for (int k = 0; k < 3; k++) edges.push_back(std::minmax(f[k], f[(k + 1) % 3]));
    }
    std::sort(edges.begin(), edges.end());
    const auto distinct = std::unique(edges.begin(), edges.end()) - edges.begin();
    return static_cast<long long>(mesh.positions.size()) - distinct + faces;
}

double enclosed_volume(const indexed_mesh& mesh) noexcept {
    if (mesh.positions.empty()) return 0;
    vec3 g{};
    for (const vec3& p : mesh.positions) {
        for (int k = 0; k < 3; k++) g[k] += p[k];
    }
    for (double& x : g) x /= static_cast<double>(mesh.positions.size());
    double volume = 0;
    for (const index3& f : mesh.faces) {
        if (!valid(mesh, f)) continue;
        const vec3 a = minus(mesh.positions[f[0]], g), b = minus(mesh.positions[f[1]], g),
                   c = minus(mesh.positions[f[2]], g);
        volume += dot(a, cross(b, c)) / 6;
    }
    return volume;
}

bounds bounding_box(const indexed_mesh& mesh) noexcept {
    bounds b;
    for (const vec3& p : mesh.positions) {
        for (int k = 0; k < 3; k++) {
            b.min[k] = b.empty ? p[k] : std::min(b.min[k], p[k]);
            b.max[k] = b.empty ? p[k] : std::max(b.max[k], p[k]);
        }
        b.empty = false;
    }
    return b;
}

}  // namespace brevane::test
