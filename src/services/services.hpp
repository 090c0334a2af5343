#pragma once
/// Ads, analytics and consent: the advert facade AdsUtility and the event logger
/// CustomAnalytics through which the rest of the game asks for adverts and sends events, the
/// ad manager behind the facade and the consent screens.
namespace patrol {}
