/*
 * Maps a window state, and whether the week list has a current row, to the controls it enables.
 * Controls compares all ten flags, so two results can be told apart.
 */
#include "EntryState.h"

bool EntryState::Controls::operator==(const Controls &other) const
{
    return add == other.add && remove == other.remove && save == other.save && cancel == other.cancel &&
           change == other.change && search == other.search && navigate == other.navigate &&
           dayLinks == other.dayLinks && gridUsable == other.gridUsable && entryUsable == other.entryUsable;
}

EntryState::Controls EntryState::controls(State state, bool hasCurrentRow)
{
    Controls c;
    if (state == Browse) {
        c.add = true;
        c.remove = hasCurrentRow;
        c.change = hasCurrentRow;
        c.navigate = true;
        c.dayLinks = true;
        c.gridUsable = true;
        return c;
    }
    // Adding and Modified allow saving; Changing, the other editing state, does not.
    c.save = state != Changing;
    c.cancel = true;
    c.search = true;
    c.entryUsable = true;
    return c;
}
