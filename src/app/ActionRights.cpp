/*
 * Decides the enabled state of main-window actions from the action's name, the state word and the
 * user's rights. groupOf sorts a name into a group by fixed name sets, and enabledAfter combines
 * that group with the word and the two rights flags. Names in no set fall into Always and are
 * never changed.
 */
#include "ActionRights.h"

#include <QSet>

namespace ActionRights {

namespace {

enum class Group { Login, EveryUser, MainUser, Manager, Always };

Group groupOf(const QString &action)
{
    static const QSet<QString> everyUser{QStringLiteral("Afmelden"),         QStringLiteral("Rozuvadovazivad"),
                                         QStringLiteral("TimerStarten"),     QStringLiteral("TimerStoppen"),
                                         QStringLiteral("UrenPerGebruiker"), QStringLiteral("UrenPerKlantProject"),
                                         QStringLiteral("UrenExporteren"),   QStringLiteral("Voorkeuren")};
    static const QSet<QString> mainUser{QStringLiteral("Klanten"), QStringLiteral("Projecten"),
                                        QStringLiteral("Activiteiten"), QStringLiteral("GebruikersKlanten"),
                                        QStringLiteral("KlantenProjecten"), QStringLiteral("ProjectenActiviteiten"),
                                        QStringLiteral("OntbrekendeUren"),
                                        // Rates and margins are for the ones who keep the activities.
                                        QStringLiteral("OmzetPerKlantProject")};
    static const QSet<QString> manager{QStringLiteral("Database"), QStringLiteral("Gebruikers")};
    // The login action is checked before the sets; any name listed nowhere is Always.
    if (action == QLatin1String("Aanmelden"))
        return Group::Login;
    if (everyUser.contains(action))
        return Group::EveryUser;
    if (mainUser.contains(action))
        return Group::MainUser;
    if (manager.contains(action))
        return Group::Manager;
    return Group::Always;
}

} // namespace

std::optional<bool> enabledAfter(const QString &action, const QString &word, bool isManager, bool isMainUser)
{
    const Group group = groupOf(action);
    if (group == Group::Always)
        return std::nullopt;
    // "off" disables every grouped action, the login action included.
    if (word == QLatin1String("off"))
        return false;
    // "plo" leaves only the login action enabled.
    if (word == QLatin1String("plo"))
        return group == Group::Login;
    if (word != QLatin1String("on"))
        return std::nullopt;
    switch (group) {
    case Group::Login:
        // Once a user is logged in, the login action is disabled.
        return false;
    case Group::EveryUser:
        return true;
    case Group::MainUser:
        // A manager also gets main-user actions; without either right the result is nothing rather
        // than false, so "Klanten" under "on" for an ordinary user keeps its current state.
        return (isMainUser || isManager) ? std::optional<bool>(true) : std::nullopt;
    case Group::Manager:
        return isManager ? std::optional<bool>(true) : std::nullopt;
    case Group::Always:
        break;
    }
    return std::nullopt;
}

} // namespace ActionRights
