#pragma once
// Stands for the pop-ups other screens own: each door a fixture names is registered at the
// pop-up registration point and records its openings (name and argument) in order.
#include <any>
#include <initializer_list>
#include <string>
#include <vector>

#include "UI/Seams/PopupRegistry.h"

namespace dmtest {

struct SDoor {
    std::string name;
    std::any argument;
};

// `doors` must outlive the registrations (the fixture clears them in its TearDown).
inline void recordDoors(std::vector<SDoor>& doors, std::initializer_list<const char*> names) {
    for (const char* door : names) {
        const std::string name = door;
        Dunmarrow::RegisterPopupFactory(name, [&doors, name](const std::any& argument) { doors.push_back({name, argument}); });
    }
}

inline std::vector<const SDoor*> doorsNamed(const std::vector<SDoor>& doors, const std::string& name) {
    std::vector<const SDoor*> found;
    for (const SDoor& d : doors)
        if (d.name == name) found.push_back(&d);
    return found;
}

}  // namespace dmtest
