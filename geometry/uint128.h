// The 128-bit unsigned integer of GCC and Clang, for exact products.
#pragma once

namespace brevane {

// __extension__ keeps -Wpedantic quiet about a type the standard lacks.
__extension__ typedef unsigned __int128 uint128;

}  // namespace brevane
