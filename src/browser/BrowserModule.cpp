#include "browser/BrowserModule.h"

#include <ole2.h>

namespace browser {

// The result is not looked at: a thread already initialised stays as it is.
BrowserModule::BrowserModule() { ::OleInitialize(nullptr); }

BrowserModule::~BrowserModule() { ::OleUninitialize(); }

}  // namespace browser
