// SPDX-License-Identifier: MIT

// Prints the main dialog's size and the rectangles of the controls the X session test clicks or
// reads, in dialog units, so that the test takes them from the template itself:
//   dialog <width> <height>
//   <name> <x> <y> <width> <height>

#include "DialogTemplates.h"
#include "ResourceIds.h"

#include <cstdio>
#include <utility>

int main()
{
    const DialogTemplate& main = dialogTemplate(DialogId::Main);
    std::printf("dialog %d %d\n", main.width, main.height);
    const std::pair<const char*, int> named[] = {
        {"roll", ControlId::Roll},       {"close", ControlId::Ok},
        {"rolls", ControlId::RollCount}, {"bonus", ControlId::Bonus},
        {"results", ControlId::Results},
    };
    for (const auto& [name, id] : named) {
        for (const ControlTemplate& control : main.controls) {
            if (control.id == id) {
                std::printf("%s %d %d %d %d\n", name, control.x, control.y, control.width,
                            control.height);
            }
        }
    }
    return 0;
}
