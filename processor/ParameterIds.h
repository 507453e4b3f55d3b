#pragma once

/** The parameter ids, as the parameter tree, the host, saved projects and the editor know them.
    Saved projects refer to parameters by these texts, so they never change. */
namespace ParameterIds
{
inline constexpr const char* shape = "shape";
inline constexpr const char* crush = "crush";
inline constexpr const char* vibrato = "vibrato";
inline constexpr const char* attack = "attack";
inline constexpr const char* decay = "decay";
inline constexpr const char* sustain = "sustain";
inline constexpr const char* release = "release";
inline constexpr const char* volume = "volume";
} // namespace ParameterIds

/** The waveforms of the "shape" choice: each one's index is its plain value. */
namespace ShapeIndex
{
inline constexpr int pulse12 = 0; // pulse, 12.5 % duty
inline constexpr int pulse25 = 1; // pulse, 25 % duty
inline constexpr int square = 2;
inline constexpr int triangle = 3;
inline constexpr int noise = 4;
} // namespace ShapeIndex
