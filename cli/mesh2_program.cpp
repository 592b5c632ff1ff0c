#include "cli/mesh2_program.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/mesh2_size.h"
#include "text/message.h"
#include "text/output.h"
#include "text/progress.h"
#include "text/replacement.h"

namespace brevane::cli {

namespace {

// What the run writes, for its messages.
const char* what_of(const mesh2_choice& choice, mesh2_request request) {
    if (request == mesh2_request::struts) {
        if (std::strcmp(choice.format->name, "svg") != 0) return "table";
        return choice.hubs ? "hub templates" : "plan";
    }
    return choice.format->kind == format_kind::scene ? "scene" : "model";
}

}  // namespace

mesh2_job::mesh2_job(const mesh2_choice& c, mesh2_request request)
    : choice(c), request_(request), what_(what_of(c, request)) {
    if (request == mesh2_request::struts) {
        prepare_table();
        return;
    }
    // All the memory is taken before the first byte, so that a scene too
    // large for the machine costs one message and no partial text.
    if (!c.format->prepare(*this)) {
        problem_ = too_large[0] != '\0' ? problem::too_large : problem::memory;
        status_ = too_large[0] != '\0' ? 2 : 1;
    } else if ((problem_ = dome_problem()) != problem::none ||
               (problem_ = wall_problem()) != problem::none) {
        status_ = 2;
    }
}

double mesh2_job::least_copy() const {
    return std::max(surface::smallest_copy,
                    choice.format->smallest_radius / choice.settings.radius);
}

double mesh2_job::thickest_wall_taken() const {
    return problem_ == problem::thick_wall ? surface->thickest_wall(least_copy()).wall : 0;
}

mesh2_job::problem mesh2_job::wall_problem() const {
    const surface::run_settings& o = choice.settings;
    if (o.shell == 0) return problem::none;
    if (o.shape.wall < surface::thinnest_wall) return problem::thin_wall;
    return o.shape.wall < surface->thickest_wall(least_copy()).wall ? problem::none
                                                                    : problem::thick_wall;
}

void mesh2_job::prepare_table() {
    // The strut table: its memory, too, is taken and its figures worked out
    // before the first byte; and the cut plan's, and the room of its lines.
    const mesh2_choice& c = choice;
    const struts::plan_options& o = c.plan;
    auto fail = [&](problem p, int status) {
        problem_ = p;
        status_ = status;
    };
    surface.emplace(c.settings.shape, surface::purpose::table);
    if (!surface->ready()) return fail(problem::table_memory, 1);
    if (c.settings.shape.dual) {
        // Folded, the table is made all the same, for a size's sample.
        const problem p = dome_problem();
        if (p != problem::none && p != problem::dual_folded) return fail(p, 2);
        dual_table.emplace(*surface, c.table);
        if (!dual_table->ready()) return fail(problem::table_memory, 1);
        if (p != problem::none) return fail(p, 2);
        if (dual_table->shortest_cut() <= 0) return fail(problem::allowance, 2);
        return;
    }
    table.emplace(*surface, c.table);
    if (!table->ready()) return fail(problem::table_memory, 1);
    if (const problem p = dome_problem(); p != problem::none) return fail(p, 2);
    if (table->shortest_cut() <= 0) return fail(problem::allowance, 2);
    if (o.stock > 0) {
        longest_cut_ = struts::cut_plan::longest_cut(*table, o);
        if (longest_cut_ > o.stock) return fail(problem::stock, 2);
        plan.emplace(*table, o);
        if (!plan->ready()) return fail(problem::table_memory, 1);
    }
    cuts.emplace(struts::cut_list{*table, plan ? &*plan : nullptr, c.units});
    table_line.emplace(struts::line_room(*cuts));
    if (!table_line->ready()) return fail(problem::table_memory, 1);
}

mesh2_job::problem mesh2_job::dome_problem() const {
    const surface::shape& shape = choice.settings.shape;
    if (shape.dual) {
        for (const surface::dual* d : {surface->dual_dome(), surface->dual_sphere()}) {
            if (d != nullptr && d->degenerate()) return problem::dual_corners;
        }
        for (const surface::dual* d : {surface->dual_dome(), surface->dual_sphere()}) {
            if (d != nullptr && d->folded()) return problem::dual_folded;
        }
        const surface::dual* dome = surface->dual_dome();
        // A frame is its struts and hubs, closed or not.
        if (shape.closed && !choice.settings.frame && dome != nullptr && dome->face_count() != 0 &&
            !dome->closed()) {
            return problem::dual_flat;
        }
    }
    const bool dome_alone = shape.object == surface::chosen_object::dome;
    // The plan and the hub templates draw the dome alone.
    const bool drawing =
        request_ == mesh2_request::struts && std::strcmp(choice.format->name, "svg") == 0;
    if (!(choice.cut_given || dome_alone || drawing) || surface->dome_triangles() != 0) {
        return problem::none;
    }
    if (choice.cut_given) return problem::empty_cut;
    return drawing ? problem::empty_drawing : problem::empty_dome;
}

void mesh2_job::report() const {
    const surface::shape& shape = choice.settings.shape;
    switch (problem_) {
        case problem::none:
            return;
        case problem::memory:
            if (shape.how.frequency != 0) {
                text::report("out of memory for a scene of frequency %llu",
                             static_cast<unsigned long long>(shape.how.frequency));
            } else {
                text::report("out of memory for a scene of depth %d", shape.how.depth);
            }
            return;
        case problem::too_large:
            text::report("%s", too_large);
            return;
        case problem::table_memory:
            text::report("out of memory for the strut table");
            return;
        case problem::empty_cut:
            text::report("invalid cut '%.10g': the dome keeps no triangle above it", shape.cut);
            return;
        case problem::empty_dome:
            text::report(
                "option '--object=dome' has no meaning here: the %s's dome keeps no triangle",
                geometry::base_name(shape.base));
            return;
        case problem::empty_drawing:
            text::report("the %s's dome keeps no triangle: the %s would draw nothing",
                         geometry::base_name(shape.base), what_);
            return;
        case problem::allowance:
            text::report(
                "invalid allowance '%.10g': it leaves nothing of the shortest strut, of "
                "length %.6f",
                choice.table.allowance,
                (dual_table ? dual_table->shortest_cut() : table->shortest_cut()) +
                    2 * choice.table.allowance);
            return;
        case problem::thin_wall:
            text::report(
                "invalid shell '%.10g': the wall must be at least %.6g at radius %.10g, a "
                "millionth of it, for the numbers to keep the surface and its copy apart",
                choice.settings.shell, surface::thinnest_wall * choice.settings.radius,
                choice.settings.radius);
            return;
        case problem::thick_wall: {
            const double r = choice.settings.radius;
            const surface::wall_limit limit = surface->thickest_wall(least_copy());
            if (limit.dome_height) {
                text::report(
                    "invalid shell '%.10g': the wall must be thinner than %.6g at radius %.10g, "
                    "the dome's height",
                    choice.settings.shell, limit.wall * r, r);
            } else {
                text::report(
                    "invalid shell '%.10g': the wall must be thinner than %.6g at radius %.10g, "
                    "where the copy inside would shrink to radius %.6g",
                    choice.settings.shell, limit.wall * r, r, least_copy() * r);
            }
            return;
        }
        case problem::stock:
            text::report(
                "invalid stock '%.10g': it is shorter than the longest cut and its kerf, %.6f",
                choice.plan.stock, longest_cut_);
            return;
        case problem::dual_corners:
        case problem::dual_folded: {
            char split[64];
            if (shape.how.depth != 0) {
                std::snprintf(split, sizeof split, "depth %d", shape.how.depth);
            } else {
                std::snprintf(split, sizeof split, "frequency %llu,%llu",
                              static_cast<unsigned long long>(shape.how.frequency),
                              static_cast<unsigned long long>(shape.how.c));
            }
            if (problem_ == problem::dual_folded) {
                text::report(
                    "option '--dual' has no meaning here: the sphere of the %s at %s is not "
                    "convex at some edge, and the dual's faces would fold over it",
                    geometry::base_name(shape.base), split);
                return;
            }
            text::report(
                "option '--dual' has no meaning here: two neighbouring triangles of the %s at %s "
                "lie in one plane, and their corners in the dual are one point",
                geometry::base_name(shape.base), split);
            return;
        }
        case problem::dual_flat:
            if (choice.format->closed_by_default) {
                // The closed solid is the format's own, asked for or not.
                text::report(
                    "the dual dome's faces lie in one plane, no solid, and %s holds the "
                    "closed solid%s",
                    choice.format->title,
                    choice.format->open_allowed ? ": --open writes the open surface" : "");
                return;
            }
            text::report("option '-c' has no meaning here: the dual dome's faces lie in one plane");
            return;
    }
}

std::uint64_t mesh2_job::table_bytes() const {
    std::uint64_t bytes = surface ? surface->table_bytes() : 0;
    if (scene) bytes += scene->table_bytes();
    if (obj) bytes += obj->table_bytes();
    if (off) bytes += off->table_bytes();
    if (stl) bytes += stl->table_bytes();
    if (ply) bytes += ply->table_bytes();
    if (threemf) bytes += threemf->table_bytes();
    if (gltf) bytes += gltf->table_bytes();
    if (gltf_frame) bytes += gltf_frame->table_bytes();
    // The table is worked out, then its cut plan packed beside the tables
    // it keeps, then its text written through its line: the most of those.
    const std::uint64_t line_bytes = table_line ? table_line->table_bytes() : 0;
    if (table) {
        const std::uint64_t held = table->held_bytes();
        bytes += std::max({table->peak_bytes(), held + (plan ? plan->table_bytes() : 0),
                           held + (plan ? plan->kept_bytes() : 0) + line_bytes});
    } else {
        bytes += line_bytes;
    }
    if (dual_table) bytes += dual_table->peak_bytes();
    return bytes;
}

void mesh2_job::write(text::sink& out) {
    choice.format->write(*this, out);
}

void mesh2_job::list(text_listing& into) {
    if (request_ != mesh2_request::struts) choice.format->list(*this, into);
}

namespace {

// What the run itself refuses once its job is made (a cut that leaves the
// dome nothing), refused alike by its size report. Returns the status.
int refuse_as_the_run(const mesh2_choice& choice, mesh2_request request) {
    const mesh2_job job(choice, request);
    job.report();
    if (job.status() == 2) write_mesh2_hint();
    return job.status();
}

// The size of the run, worked out and checked before any table is taken:
// with --size, everything a size report gives. Returns 0, or the exit
// status after a message.
int size_run(const mesh2_choice& choice, mesh2_request request, bool bytes, mesh2_size* size) {
    const bool table = request == mesh2_request::struts;
    // The strut table's bytes take the table's own work: its memory is
    // checked from the counts first.
    *size = size_of_run(choice, request, bytes && !table, choice.size_only);
    if (size->refused != 0) return refuse_as_the_run(choice, request);
    const memory_limits limits = read_memory_limits();
    if (check_memory(*size, what_of(choice, request), limits) != 0) return 1;
    if (choice.size_only && table) {
        // Worked out only where the memory is there for it; the report
        // then gives the memory and the counts alone.
        if (size->known && memory_of(*size) > available_for(*size, limits)) {
            text::report(
                "the table's bytes are known once it is worked out, and its %s of memory "
                "is more than is available",
                text::bytes_for_people(memory_of(*size)).text);
            return 0;
        }
        mesh2_size worked = size_of_run(choice, request, true, true);
        if (worked.refused != 0) return refuse_as_the_run(choice, request);
        // The program's own memory as it was before the first measure, whose
        // freed tables the allocator may keep.
        worked.program_resident = size->program_resident;
        worked.program_address_space = size->program_address_space;
        if (worked.has_bytes) *size = worked;
    }
    if (choice.size_only && !size->known) {
        text::report(
            "the size is not known: the smaller splits it is worked out from keep no triangle of "
            "the dome");
    }
    return 0;
}

// Whether a run of this size is expected to take more than about a second:
// some 2 GB of tables touched a second, 1 GB of text written (0.5 GB with
// uv, whose angles take their time), and the strut table's work at some
// 250 MB of its tables a second.
bool takes_a_while(const mesh2_size& size, const mesh2_choice& choice, mesh2_request request) {
    if (!size.known) return false;
    const double tables = static_cast<double>(size.tables);
    if (request == mesh2_request::struts) return tables / 250e6 > 1;
    const double rate = choice.settings.shape.uv ? 0.5e9 : 1e9;
    return tables / 2e9 + static_cast<double>(size.bytes) / rate > 1;
}

}  // namespace

mesh2_run run_mesh2(int argc, char* argv[], text::sink& out) {
    mesh2_choice choice;
    const mesh2_request request = read_mesh2_options(argc, argv, &choice);
    switch (request) {
        case mesh2_request::help:
            write_mesh2_usage(out);
            return {0, "text"};
        case mesh2_request::version:
            write_mesh2_version(out);
            return {0, "text"};
        case mesh2_request::misuse:
            write_mesh2_hint();
            return {2, "text"};
        case mesh2_request::struts:
        case mesh2_request::run:
            break;
    }
    mesh2_size size;
    if (const int status = size_run(choice, request, choice.size_only, &size); status != 0) {
        return {status, what_of(choice, request)};
    }
    if (choice.size_only) {
        write_size_report(out, size, request);
        return {0, "text"};
    }
    mesh2_job job(choice, request);
    job.report();
    if (job.status() == 2) write_mesh2_hint();
    if (job.status() != 0) return {job.status(), job.what()};
    job.write(out);
    return {0, job.what()};
}

int run_mesh2_program(int argc, char* argv[]) {
    mesh2_choice choice;
    const mesh2_request request = read_mesh2_options(argc, argv, &choice);
    if (request == mesh2_request::help || request == mesh2_request::version) {
        text::output out;
        if (request == mesh2_request::help) {
            write_mesh2_usage(out);
        } else {
            write_mesh2_version(out);
        }
        return text::finish_text(out, "text");
    }
    if (request == mesh2_request::misuse) {
        write_mesh2_hint();
        return 2;
    }
    // Standard error a terminal: a person may watch a long run's progress.
    const bool watched = isatty(STDERR_FILENO) == 1 && !choice.size_only;
    mesh2_size size;
    if (const int status = size_run(
            choice, request, choice.size_only || (watched && request == mesh2_request::run), &size);
        status != 0) {
        return status;
    }
    if (choice.size_only) {
        text::output out;
        write_size_report(out, size, request);
        return text::finish_text(out, "text");
    }

    // -o: the descriptor it names, or the new file, opened before the work.
    const bool to_path = choice.output != nullptr && std::strcmp(choice.output, "-") != 0;
    text::replacement file;
    if (to_path) {
        // A file too large for its limit is a failed write with its
        // message, not a signal that ends the run without one.
        signal(SIGXFSZ, SIG_IGN);
        if (const int error = file.open(choice.output, choice.sync); error != 0) {
            if (file.failed() == text::replacement::cause::directory) {
                text::report("cannot write '%s': cannot make a file in its directory '%s': %s",
                             text::shown(choice.output).text, text::shown(file.directory()).text,
                             std::strerror(error));
            } else {
                text::report("cannot write '%s': %s", text::shown(choice.output).text,
                             error == EINVAL ? "it is not a regular file" : std::strerror(error));
            }
            return 1;
        }
    }
    const bool to_file = to_path && !file.to_descriptor();
    const int descriptor = to_path ? file.take_fd() : STDOUT_FILENO;
    if (descriptor < 0) {
        const int error = errno;
        file.discard();
        text::report("cannot write '%s': %s", text::shown(choice.output).text,
                     std::strerror(error));
        return 1;
    }
    if (!to_file && request == mesh2_request::run && choice.format->binary && isatty(descriptor)) {
        text::report("%s goes to a file, not to a terminal: give -o FILE, or send it on",
                     choice.format->title);
        write_mesh2_hint();
        if (descriptor != STDOUT_FILENO) ::close(descriptor);
        return 2;
    }

    text::progress shown(what_of(choice, request), size.has_bytes ? size.bytes : 0,
                         watched && takes_a_while(size, choice, request));
    char doing[64];
    std::snprintf(doing, sizeof doing, "taking %s for the tables",
                  text::bytes_for_people(size.tables).text);
    shown.note(doing);
    mesh2_job job(choice, request);
    if (job.status() != 0) {
        shown.clear();
        file.discard();
        if (descriptor != STDOUT_FILENO) ::close(descriptor);
        job.report();
        if (job.status() == 2) write_mesh2_hint();
        return job.status();
    }
    int error;
    {
        text::output out(descriptor);
        out.watch(&shown);
        job.write(out);
        error = out.close();
    }
    shown.clear();
    if (error != 0) {
        // The new file goes before the message: a message to a closed pipe
        // may end the program.
        file.discard();
        text::report("cannot write the %s: %s", job.what(), std::strerror(error));
        return 1;
    }
    if (!to_file) return 0;
    // From here to the exit, a signal waits: the status says what happened
    // to FILE.
    text::hold_stopping_signals();
    if (const int failure = file.commit(); failure != 0) {
        switch (file.failed_at()) {
            case text::replacement::stage::writing:
                text::report("cannot write the %s: %s", job.what(), std::strerror(failure));
                break;
            case text::replacement::stage::placing:
                text::report("cannot put the %s in place of '%s': %s", job.what(),
                             text::shown(choice.output).text, std::strerror(failure));
                break;
            case text::replacement::stage::directory:
                text::report("the %s is in place of '%s', but its directory cannot be synced: %s",
                             job.what(), text::shown(choice.output).text, std::strerror(failure));
                break;
        }
        return 1;
    }
    return 0;
}

}  // namespace brevane::cli
