#pragma once

#include <stdexcept>
#include <string>

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::screens {

// A contact address that cannot be used: the settings file is missing or not JSON, or its
// "contactAddress" is missing, not a text or not a plain e-mail address.
class ContactAddressError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The publisher's support address from the data file `name` ("contact" is assets/contact.json):
//   {"contactAddress": "support@example.com"}
// A plain address (letters, digits and . _ % + - before one '@', a domain of letters, digits,
// '-' and inner dots after it), so it goes into a mail link as it stands. Throws
// ContactAddressError naming the file.
std::string LoadContactAddress(const services::Assets& assets, const std::string& name);

// "mailto:" + the address + "?subject=Brindlemoor_Contact", and when a log file is named, a body
// that gives its path for support ("&body=" + the text, URL-encoded).
std::string ContactMailLink(const std::string& address, const std::string& logFile = {});

// `text` with every byte but letters, digits and - . _ ~ written as %XX, for a link's query.
std::string UrlEncode(const std::string& text);

}  // namespace brindlemoor::screens
