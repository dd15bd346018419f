#pragma once

#include <QString>

// The window the search and pick dialog serves: it tells what the search is restricted to and takes the
// picked customer, project, activity or user.
class PickTarget
{
public:
    virtual ~PickTarget() = default;

    virtual int ShownUser() const = 0;
    virtual int CustomerKey() const = 0;
    virtual int ProjectKey() const = 0;

    // A customer empties project and activity; a project empties the activity.
    virtual void pickCustomer(int key, const QString &name) = 0;
    virtual void pickProject(int key, const QString &name) = 0;
    virtual void pickActivity(int key, const QString &name) = 0;
    // Shows the hours of another user from now on.
    virtual void pickUser(int key, const QString &name) = 0;
};
