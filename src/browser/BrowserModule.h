// Process-wide set-up of the browser unit, done once at program start in every
// copy and undone at its end: OLE for the main (user-interface) thread.
#pragma once

namespace browser {

class BrowserModule {
public:
    BrowserModule();
    ~BrowserModule();
    BrowserModule(const BrowserModule&) = delete;
    BrowserModule& operator=(const BrowserModule&) = delete;
};

}  // namespace browser
