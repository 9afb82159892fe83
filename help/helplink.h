// The game window's two handlers that serve the help window: the Click of
// the Help label opens it, the Unload of the game window closes it.
#pragma once

#include <cstdint>

namespace game {
class Form1;
}

namespace help {

class HelpLink
{
public:
    explicit HelpLink(game::Form1 &form1);

    void Label5_Click();
    void Form_Unload(std::int16_t &Cancel);
};

} // namespace help
