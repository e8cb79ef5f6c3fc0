#pragma once

namespace host {

/// Makes a crash print its stack and end the process with a failure. The addresses are those that
/// `addr2line -Cfpie <module>` of the MinGW tools takes.
void ReportCrashes();

}  // namespace host
