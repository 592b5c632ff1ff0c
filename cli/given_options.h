// What a command line of brevane-mesh2 gave, option by option, before its
// values are read: whether each option was given, and the text of its last
// occurrence. Every occurrence of an option is checked, and the last one
// wins (cli/mesh2_options.h).
#pragma once

namespace brevane::cli {

// brevane-mesh2's options, in the order of the usage text.
enum class option {
    base,
    depth,
    frequency,
    pattern_class,
    smooth,
    closed,
    solid,
    uv,
    dual,
    object,
    cut,
    radius,
    up,
    open,
    format,
    output,
    no_sync,
    size,
    name,
    frame,
    strut_radius,
    hub_radius,
    shell,
    struts,
    allowance,
    units,
    stock,
    kerf,
    spares,
    hubs,
    plate,
    help,
    version,
    count  // not an option: how many there are
};

inline constexpr int option_count = static_cast<int>(option::count);

struct given_options {
    bool given[option_count] = {};
    const char* last[option_count] = {};  // a value's text; nullptr for a flag

    bool has(option o) const { return given[static_cast<int>(o)]; }
    // Whether the cut list is asked for: its table (--struts) or its hub
    // templates (--hubs).
    bool table() const { return has(option::struts) || has(option::hubs); }
    const char* text(option o) const { return last[static_cast<int>(o)]; }
};

}  // namespace brevane::cli
