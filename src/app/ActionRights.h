#pragma once

#include <QString>
#include <optional>

// Which actions of the main window are available: "off" during start-up, "plo" when nobody is logged in and
// "on" for a logged-in user, whose rights decide. An application manager may do everything; a main user
// also keeps the master data and links and sees who is missing hours; every user registers hours, runs reports
// and sets preferences.
namespace ActionRights {

// The enabled state of the action named `action` after SetActionState(`word`) for a user with the given
// rights, or nothing when the call leaves the action as it is (an unknown word changes nothing).
std::optional<bool> enabledAfter(const QString &action, const QString &word, bool isManager, bool isMainUser);

} // namespace ActionRights
