/*
 * Gives a computer driver a first name from a fixed table, then picks the letter case it is shown
 * in. The names to avoid arrive as shown, so they are first matched back to their table spelling,
 * and the draw is made against those. A second, separate random draw chooses the case. The table
 * holds views of constant text, so the chosen name is copied into a string before its letters
 * change.
 */
#include "race/name_helper.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "foundation/extension_methods.hpp"
#include "platform/system/random.hpp"

namespace {

// How a drawn name is shown: as written, shouted, whispered or in a mocking
// zigzag; the bounds are the top of each share of a uniform draw.
constexpr float kAsWritten = 0.5f;
// Each bound is cumulative, so a share is the gap to the bound before it: a draw of 0.6 gives
// upper case, 0.8 lower case and 0.95 the zigzag.
constexpr float kUpperCase = 0.7f;
constexpr float kLowerCase = 0.9f;

// The cast to unsigned char matters because std::toupper and std::tolower are undefined for
// negative values, which a plain char may hold.
char Upper(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }
char Lower(char letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(letter))); }

std::string InCase(std::string name, float draw) {
    if (draw <= kAsWritten) return name;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Draws of 0.5 or less have already returned. Up to 0.7 every letter is raised, up to 0.9
        // both tests fail and every letter is lowered, and above that the odd positions are
        // raised: "Emma" at 0.95 becomes "eMmA".
        const bool upper = draw <= kUpperCase || (draw > kLowerCase && i % 2 == 1);
        name[i] = upper ? Upper(name[i]) : Lower(name[i]);
    }
    return name;
}

}  // namespace

// The count is fixed in the header and must match the list: with fewer names the rest of the array
// would be empty views that could be drawn, and with more it does not compile.
const std::array<std::string_view, NameHelper::kNameCount> NameHelper::AllNames = {
    "Olivia", "Emma", "Ava", "Sophia", "Isabella", "Mia", "Amelia", "Harper", "Evelyn", "Abigail",
    "Emily", "Elizabeth", "Matilda", "Avery", "Ella", "Scarlett", "Grace", "Chloe", "Victoria", "Riley",
    "Aria", "Lily", "Aubrey", "Zoey", "Penelope", "Lillian", "Addison", "Layla", "Natalie", "Charlotte",
    "Hannah", "Brooklyn", "Zoe", "Nora", "Leah", "Savannah", "Audrey", "Claire", "Eleanor", "Skylar",
    "Ellie", "Samantha", "Stella", "Paisley", "Violet", "Mila", "Allison", "Alexa", "Anna", "Hazel",
    "Amber", "Ariana", "Lucy", "Caroline", "Sarah", "Imogen", "Kennedy", "Sadie", "Gabriella", "Madelyn",
    "Adeline", "Maya", "Autumn", "Aurora", "Piper", "Hailey", "Megan", "Kaylee", "Ruby", "Serenity",
    "Eva", "Naomi", "Jessica", "Alice", "Luna", "Bella", "Quinn", "Lydia", "Peyton", "Melanie",
    "Kylie", "Beatrice", "Mackenzie", "Kinsley", "Cora", "Julia", "Taylor", "Katherine", "Madeline", "Rosie",
    "Phoebe", "Elena", "Vivian", "Willow", "Reagan", "Brianna", "Clara", "Faith", "Ashley", "Martha",
    "Isabelle", "Annabelle", "Rylee", "Florence", "Hadley", "Sophie", "Alexandra", "Esme", "Lauren", "Margaret",
    "Liam", "Noah", "William", "James", "Oliver", "Benjamin", "Elijah", "Lucas", "Mason", "Logan",
    "Alexander", "Ethan", "Jacob", "Michael", "Daniel", "Henry", "Jackson", "Sebastian", "Aiden", "Matthew",
    "Samuel", "David", "Joseph", "Carter", "Owen", "Wyatt", "John", "Jack", "Luke", "Jayden",
    "Dylan", "Grayson", "Levi", "Isaac", "Gabriel", "Julian", "Harvey", "Anthony", "Jaxon", "Lincoln",
    "Joshua", "Christopher", "Andrew", "Theodore", "Caleb", "Ryan", "Asher", "Nathan", "Thomas", "Leo",
    "Isaiah", "Charles", "Josiah", "Hudson", "Christian", "Hunter", "Connor", "Eli", "Ezra", "Aaron",
    "Landon", "Adrian", "Jonathan", "Nolan", "Jeremiah", "Easton", "Elias", "Colton", "Cameron", "Carson",
    "Robert", "Angel", "Maverick", "Nicholas", "Dominic", "Jake", "Joel", "Adam", "Ian", "Austin",
    "Freddie", "Jordan", "Cooper", "Brayden", "Roman", "Evan", "Ezekiel", "Xavier", "Alfie", "Jace",
    "Jameson", "Leonardo", "Bryson", "Axel", "Everett", "Parker", "Frankie", "Miles", "Sawyer", "Jason",
    "Declan", "Weston", "Micah", "Louis", "Wesley", "Edward", "Vincent", "Damian", "Zachary", "Silas",
    "Gavin", "Chase", "Toby", "Emmett", "Harrison", "Nathaniel", "Kingston", "Cole", "Tyler", "Bennett",
    "Bentley", "Ryker", "Tristan", "Brandon", "Kevin", "Reuben", "George", "Ashton", "Rowan", "Braxton",
    "Ryder", "Finley", "Stanley", "Oscar", "Maxwell", "Max", "Arthur", "Albert", "Archie", "Maddox",
};

namespace {

// The names given are as shown, in whatever case; a draw is compared with the
// names they were drawn as, or "Jacob" could be given again after "JACOB" and
// shown the same.
std::vector<std::string_view> AsWritten(std::span<const std::string> shown) {
    // The views collected here point into the table, not into the strings passed in, so they do
    // not depend on how long those live.
    std::vector<std::string_view> written;
    written.reserve(shown.size());
    for (const std::string& name : shown) {
        const auto same = std::ranges::find_if(NameHelper::AllNames, [&](std::string_view entry) {
            // Both sides are lowered before comparing, so "JACOB", "jacob" and "jAcOb" all find
            // "Jacob".
            return entry.size() == name.size() && std::ranges::equal(entry, name, {}, Lower, Lower);
        });
        // A shown name that is not in the table is dropped, since it could not be drawn anyway;
        // the result may be shorter than the input.
        if (same != NameHelper::AllNames.end()) written.push_back(*same);
    }
    return written;
}

}  // namespace

std::string NameHelper::GetNameExcept(std::span<const std::string> except) {
    const std::string_view name =
        Quorvane::ExtensionMethods::GetRandomDistinct(AllNames, AsWritten(except), kDrawsForDistinctName);
    return InCase(std::string(name), rt::Random::Shared().Value());
}
