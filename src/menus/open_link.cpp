/*
 * Hands the address, unchanged, to the application service found through the component's world.
 */
#include "menus/open_link.hpp"

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"

namespace patrol {

void OpenLink::OpenLinkClicked(const std::string& address) {
    world().service<engine::Application>().openURL(address);
}

}  // namespace patrol
