// Process-wide set-up of the browser unit, done once at program start in every
// copy and undone at its end: the runtime's floating-point control word captured
// before anything changes it, and OLE for the main (user-interface) thread.
#pragma once

#include <cstdint>

namespace browser {

class BrowserModule {
public:
    BrowserModule();
    ~BrowserModule();
    BrowserModule(const BrowserModule&) = delete;
    BrowserModule& operator=(const BrowserModule&) = delete;

    // The control word the program treats as its default: the last one loaded.
    static std::uint16_t DefaultFpuControlWord();
    // Clears pending exceptions, loads word and makes it the default.
    static void LoadFpuControlWord(std::uint16_t word);
    // The control word the processor runs with now.
    static std::uint16_t CurrentFpuControlWord();
};

}  // namespace browser
