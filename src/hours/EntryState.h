#pragma once

// The four states of the hour registration window and which of its controls each state enables.
class EntryState
{
public:
    enum State { Browse, Adding, Changing, Modified };

    struct Controls
    {
        bool add = false;      // "Toevoegen"
        bool remove = false;   // "Verwijderen"
        bool save = false;     // "Opslaan"
        bool cancel = false;   // "Annuleren"
        bool change = false;   // "Wijzigen"
        bool search = false;   // the customer, project and activity search buttons
        bool navigate = false; // previous and next week, "Selecteer andere gebruiker"
        bool dayLinks = false; // the day names act as links
        bool gridUsable = false;
        bool entryUsable = false;

        bool operator==(const Controls &other) const;
    };

    // `hasCurrentRow`: the week list has a current row (only Browse depends on it).
    static Controls controls(State state, bool hasCurrentRow);
};
