#pragma once
// The display filter under traffic: see filter_bench.cpp.

class wxApp;

/// The application that runs the filter part alone (option --filter), with the options it reads
/// from the command line: --rate N, --seconds N, --events N.
wxApp* NewFilterBenchApp(int argc, char** argv);
