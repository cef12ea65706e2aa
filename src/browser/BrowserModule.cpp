#include "browser/BrowserModule.h"

#include <float.h>
#include <ole2.h>

#include "browser/ShellDdeSettings.h"

namespace browser {

namespace {
std::uint16_t savedWord = 0;
std::uint16_t defaultWord = 0;
}  // namespace

// The OLE result is not looked at: a thread already initialised stays as it is.
BrowserModule::BrowserModule() {
    savedWord = CurrentFpuControlWord();
    defaultWord = savedWord;
    ::OleInitialize(nullptr);
}

BrowserModule::~BrowserModule() {
    LoadFpuControlWord(savedWord);
    ::OleUninitialize();
    SharedShellDdeSettings() = ShellDdeSettings{};
}

std::uint16_t BrowserModule::DefaultFpuControlWord() {
    return defaultWord;
}

void BrowserModule::LoadFpuControlWord(std::uint16_t word) {
    ::_clearfp();
    __asm__ __volatile__("fldcw %0" : : "m"(word));
    defaultWord = word;
}

std::uint16_t BrowserModule::CurrentFpuControlWord() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace browser
