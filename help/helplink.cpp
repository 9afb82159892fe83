// The game window's handlers for the help window.
#include "helplink.h"

#include "game/form1.h"

namespace help {

HelpLink::HelpLink(game::Form1 &form1)
{
    form1.onHelpLabelClick = [this] { Label5_Click(); };
    form1.onUnload = [this](std::int16_t &cancel) { Form_Unload(cancel); };
}

void HelpLink::Label5_Click()
{
}

void HelpLink::Form_Unload(std::int16_t &)
{
}

} // namespace help
