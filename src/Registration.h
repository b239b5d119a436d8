#pragma once

namespace ui {
class ComponentRegistry;
}

// Every component kind the main window's description may name, with its properties.
const ui::ComponentRegistry& ComponentKinds();
