// The mutex a copy holds while its takeover of the browser registration is in
// force, so that a copy starting in another session of the same user does not
// repair that takeover away. It is this user's alone: other users' takeovers
// are their own.
#pragma once

#include <optional>
#include <string>

#include "toolkit/Handles.h"

namespace browser {

// The mutex's name for the user of this security identifier (as text): in the
// global namespace, which every session sees, told apart from other users'.
std::wstring TakeoverMutexName(const std::wstring& userSid);

// Owns this user's takeover mutex. Nothing when another copy of this user owns
// it; an empty owner when the name is held by an object this user may not open
// (another user's, made to block this one), which is no copy of this user's.
// A copy that ended without giving the mutex up has left it abandoned, which
// owns it as well.
std::optional<toolkit::UniqueOwnedMutex> OwnTakeoverMutex();

}  // namespace browser
