#include "cli/mesh2_program.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/message.h"
#include "text/output.h"
#include "text/replacement.h"

namespace brevane::cli {

namespace {

void report_memory(const surface::shape& shape) {
    if (shape.how.frequency != 0) {
        text::report("out of memory for a scene of frequency %llu",
                     static_cast<unsigned long long>(shape.how.frequency));
    } else {
        text::report("out of memory for a scene of depth %d", shape.how.depth);
    }
}

}  // namespace

mesh2_job::mesh2_job(const mesh2_choice& c, mesh2_request request)
    : choice(c), request_(request), what_(c.format->places_copies ? "scene" : "model") {
    if (request == mesh2_request::struts) {
        prepare_table();
        return;
    }
    // All the memory is taken before the first byte, so that a scene too
    // large for the machine costs one message and no partial text.
    if (!c.format->prepare(*this)) {
        report_memory(c.scene.shape);
        status_ = 1;
    } else if (!keeps_a_dome() || !takes_the_wall()) {
        status_ = 2;
    }
}

bool mesh2_job::takes_the_wall() const {
    const mesh2::scene_options& o = choice.scene;
    const surface::wall_limit& limit = surface->thickest_wall();
    if (o.shell == 0) return true;
    if (o.shape.wall < surface::thinnest_wall) {
        text::report(
            "invalid shell '%.10g': the wall must be at least %.6g at radius %.10g, a millionth "
            "of it, for the numbers to keep the surface and its copy apart",
            o.shell, surface::thinnest_wall * o.radius, o.radius);
        return false;
    }
    if (o.shape.wall < limit.wall) return true;
    text::report("invalid shell '%.10g': the wall must be thinner than %.6g at radius %.10g, %s",
                 o.shell, limit.wall * o.radius, o.radius,
                 limit.dome_height
                     ? "the dome's height"
                     : "where the copy inside shrinks to a thousandth of the surface");
    return false;
}

void mesh2_job::prepare_table() {
    // The strut table: its memory, too, is taken and its figures worked out
    // before the first byte; and the cut plan's, and the room of its lines.
    const bool drawing = std::strcmp(choice.format->name, "svg") == 0;
    what_ = !drawing ? "table" : choice.hubs ? "hub templates" : "plan";
    const mesh2_choice& c = choice;
    const struts::plan_options& o = c.plan;
    auto out_of_memory = [&] {
        text::report("out of memory for the strut table");
        status_ = 1;
    };
    surface.emplace(c.scene.shape, surface::purpose::table);
    if (!surface->ready()) return out_of_memory();
    table.emplace(*surface, c.table);
    if (!table->ready()) return out_of_memory();
    if (!keeps_a_dome()) {
        status_ = 2;
        return;
    }
    if (table->shortest_cut() <= 0) {
        text::report(
            "invalid allowance '%.10g': it leaves nothing of the shortest strut, of length %.6f",
            c.table.allowance, table->shortest_cut() + 2 * c.table.allowance);
        status_ = 2;
        return;
    }
    if (o.stock > 0) {
        const double longest = struts::cut_plan::longest_cut(*table, o);
        if (longest > o.stock) {
            text::report(
                "invalid stock '%.10g': it is shorter than the longest cut and its kerf, %.6f",
                o.stock, longest);
            status_ = 2;
            return;
        }
        plan.emplace(*table, o);
        if (!plan->ready()) return out_of_memory();
    }
    list.emplace(struts::cut_list{*table, plan ? &*plan : nullptr, c.units});
    table_line.emplace(struts::line_room(*list));
    if (!table_line->ready()) return out_of_memory();
}

bool mesh2_job::keeps_a_dome() const {
    const bool dome_alone = choice.scene.shape.object == surface::chosen_object::dome;
    if (!(choice.cut_given || dome_alone) || surface->dome_triangles() != 0) return true;
    if (choice.cut_given) {
        text::report("invalid cut '%.10g': the dome keeps no triangle above it",
                     choice.scene.shape.cut);
    } else {
        text::report("option '--object=dome' has no meaning here: the %s's dome keeps no triangle",
                     geometry::base_name(choice.scene.shape.base));
    }
    return false;
}

void mesh2_job::write(text::sink& out) {
    choice.format->write(*this, out);
}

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
    mesh2_job job(choice, request);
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
    const bool to_file = choice.output != nullptr && std::strcmp(choice.output, "-") != 0;
    if (!to_file && request == mesh2_request::run && choice.format->binary &&
        isatty(STDOUT_FILENO)) {
        text::report("%s goes to a file, not to a terminal: give -o FILE, or send it on",
                     choice.format->title);
        write_mesh2_hint();
        return 2;
    }
    mesh2_job job(choice, request);
    if (job.status() == 2) write_mesh2_hint();
    if (job.status() != 0) return job.status();
    if (!to_file) {
        text::output out;
        job.write(out);
        return text::finish_text(out, job.what());
    }
    // A file too large for its limit is a failed write with its message,
    // not a signal that ends the run without one.
    signal(SIGXFSZ, SIG_IGN);
    text::replacement file;
    if (const int error = file.open(choice.output); error != 0) {
        text::report("cannot write '%s': %s", text::shown(choice.output).text,
                     error == EINVAL ? "it is not a regular file" : std::strerror(error));
        return 1;
    }
    int status;
    {
        text::output out(file.fd());
        job.write(out);
        status = text::finish_text(out, job.what());
    }
    if (status != 0) return status;
    if (const int error = file.commit(); error != 0) {
        text::report("cannot put the %s in place of '%s': %s", job.what(),
                     text::shown(choice.output).text, std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace brevane::cli
