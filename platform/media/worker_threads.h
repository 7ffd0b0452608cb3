#pragma once
// The soundfont synthesiser renders with OpenMP worker threads, which spin
// between tunes unless OMP_WAIT_POLICY tells them to wait quietly. The
// runtime reads the variable once, as the program loads, so a program that
// plays tunes calls this first thing in main.

namespace plat {

// Without OMP_WAIT_POLICY set, sets it to "passive" and executes program
// (null: the running one) again with the same arguments. Returns when the
// variable was set already, or when the new start failed (the program then
// goes on as it is).
void RestartWithQuietWorkers(char** argv, const char* program = nullptr);

}  // namespace plat
