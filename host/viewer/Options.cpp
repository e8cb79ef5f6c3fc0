/*
 * Turns the command line into an SOptions record, reading from left to right. Option names must
 * match exactly, and an option with a value takes the next argument, whatever it looks like. A
 * repeated option overwrites its earlier value, but --set gathers its pairs in order. Rules that
 * concern the finished record are checked after the loop.
 */
#include "host/viewer/Options.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "host/NoCase.h"

namespace host {

// The defaults named here repeat those of SOptions and must change with them.
const char kUsage[] = R"(usage: viewer [OPTION...]
   or: ./run demo [ossel|dravik] [OPTION...], which passes the plug-in's name as --plugin

  --plugin NAME          Ossel (the default) or Dravik, in any letter case
  --driver NAME          the OpenGL library or Direct3D adapter; chosen automatically otherwise
  --data FOLDER          holds Models, Textures, System, Levels and Effectors
  --level NAME.llv       a level in that folder's Levels, in place of the sample scene; needs --data
  --set NAME=VALUE       set a console variable, such as vid_width=1024
  --eye X,Y,Z,PITCH,YAW  stand here instead of following the path
  --save FOLDER          save frames from along the path as PNG files, then stop
  --shots N              how many (4)
  --verbose              print the whole log, not only its warnings and errors

In the window: W A S D fly, Q and E sink and rise, the arrows turn, Shift hurries, Space goes back to the
path, F12 saves a frame, Escape ends.
)";

namespace {

/// The plug-ins' own spelling of their names; other names stay as they are.
std::string sPluginName(const std::string& name) {
    // Names are equal when neither sorts before the other, so "dravik" comes back as "Dravik". The
    // result becomes part of the DLL's file name and of the driver name.
    for (const char* known : {"Ossel", "Dravik"})
        if (!SNoCaseLess()(name, known) && !SNoCaseLess()(known, name)) return known;
    return name;
}

std::pair<std::string, std::string> sParseAssignment(const std::string& text) {
    // Splits at the first sign, so "a=b=c" gives "a" and "b=c".
    const size_t sign = text.find('=');
    if (sign == std::string::npos) throw std::invalid_argument("--set takes NAME=VALUE");
    return {text.substr(0, sign), text.substr(sign + 1)};
}

SPose sParsePose(const std::string& text) {
    SPose pose;
    auto& [at, angles] = pose;
    // sscanf counts the numbers it converted, so "1,2,3" gives 3 and is refused. Roll stays 0.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f,%f", &at.x, &at.y, &at.z, &angles.x, &angles.y) != 5)
        throw std::invalid_argument("--eye takes X,Y,Z,PITCH,YAW");
    return pose;
}

}  // namespace

// Paths are made absolute here because sRun changes the current folder before any frame is saved.
SOptions ParseOptions(std::span<char*> arguments) {
    SOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = arguments[i];
        // Advances the loop's own index, so the loop then steps past the value: for "--shots 8" at
        // 0, i becomes 1 here and 2 in the loop.
        const auto value = [&]() -> std::string {
            if (++i == arguments.size()) throw std::invalid_argument(name + " needs a value");
            return arguments[i];
        };
        // clang-format off
        if (name == "--plugin") options.mPlugin = sPluginName(value());
        else if (name == "--driver") options.mDriver = value();
        else if (name == "--data") options.mData = std::filesystem::absolute(value());
        else if (name == "--level") options.mLevel = value();
        else if (name == "--set") options.mVariables.push_back(sParseAssignment(value()));
        else if (name == "--eye") options.mEye = sParsePose(value());
        else if (name == "--save") options.mSaveTo = std::filesystem::absolute(value());
        else if (name == "--shots") options.mShots = std::atoi(value().c_str());
        else if (name == "--verbose") options.mVerbose = true;
        else if (name == "--help") options.mHelp = true;
        else throw std::invalid_argument("unknown option " + name + "; --help lists them");
        // clang-format on
    }
    if (options.mData.empty() != options.mLevel.empty())
        throw std::invalid_argument("--data and --level go together");
    // atoi gives 0 for text without a number, which ends here too. mfSaveShots divides by this
    // count.
    if (options.mShots < 1) throw std::invalid_argument("--shots takes a positive number");
    return options;
}

}  // namespace host
