#pragma once

// The windows a person opens from the main window's menu, by action and class, the hour window first.
struct ProgramWindow
{
    const char *action;
    const char *kind;
};

inline constexpr ProgramWindow programWindows[] = {
    {"Rozuvadovazivad", "TFormUrenregistratie"},
    {"Gebruikers", "TFormGebruikers"},
    {"Klanten", "TFormKlanten"},
    {"Projecten", "TFormProjecten"},
    {"Activiteiten", "TFormActiviteiten"},
    {"GebruikersKlanten", "TFormGebruikersKlanten"},
    {"KlantenProjecten", "TFormKlantenProjecten"},
    {"ProjectenActiviteiten", "TFormProjectenActiviteiten"},
    {"UrenPerGebruiker", "TFormUrenPerGebruiker"},
    {"UrenPerKlantProject", "TFormUrenPerKlantProject"},
    {"OmzetPerKlantProject", "TFormOmzetPerKlantProject"},
    {"UrenExporteren", "TFormUrenExporteren"},
    {"OntbrekendeUren", "TFormOntbrekendeUren"},
    {"Database", "TFormDatabase"},
    {"Voorkeuren", "TFormVoorkeuren"},
    {"About", "TFormAbout"},
};
