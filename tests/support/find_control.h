#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// A control of parent found by its object name, as a test reaches what the user sees; a missing
// one throws, which fails the test and names it.
template <typename T> T& child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control named ") + name);
    }
    return *found;
}
