// The author's own details, which the help window shows and links to.
// Whoever takes the program over puts theirs here; nothing else names them.
// The e-mail address, the host names and the number must each fit on one
// line of their label (the tests check it). Not inline, for the reason
// given in aboutdesign.h.
#pragma once

namespace help::personal {

//! The author's full name: the help window's title.
constexpr char16_t AuthorName[] = u"Иванов Иван Иванович";
//! The same in the genitive case, as the tooltips say "add … to your contacts".
constexpr char16_t AuthorNameGenitive[] = u"Иванова Ивана Ивановича";
//! The e-mail address for reviews and suggestions.
constexpr char16_t Email[] = u"me@mail.test";
//! The host name of the web site with the author's other programs.
constexpr char16_t WebHost[] = u"www.example.org";
//! The web host of the instant messenger's contact pages.
constexpr char16_t MessengerHost[] = u"messenger.example.net";
//! The author's contact number in that messenger.
constexpr char16_t MessengerNumber[] = u"123456789";

} // namespace help::personal
