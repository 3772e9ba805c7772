// Who may use a saved file: a save replaces the file, and the new one
// keeps the old one's owner, group, access list and labels, so that
// everybody may do with it exactly what they could before. Where the
// saver cannot give it all of them, the new file is its owner's alone,
// and the save says so.

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/dialogue_cases.h"
#include "tests/support/other_users.h"

using namespace fractions::testing;

namespace {

const std::string kKeyboardLines = "1\n1 2 3 4\nhello\n";

// An access list as the kernel keeps it in system.posix_acl_access: a
// version, then entries of a tag, permission bits and an id, in the
// order of their tags.
enum Tag : std::uint16_t {
  kUserObject = 0x01,
  kUser = 0x02,
  kGroupObject = 0x04,
  kMask = 0x10,
  kOther = 0x20
};
struct Entry {
  Tag tag;
  std::uint16_t permissions;
  std::uint32_t id = 0xFFFFFFFF;
};
std::string accessList(const std::vector<Entry>& entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int index = 0; index < size; ++index) {
      bytes.push_back(static_cast<char>(value >> (8 * index)));
    }
  };
  put(2, 4);
  for (const Entry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return bytes;
}

// What says who may use a file.
struct Access {
  uid_t owner;
  gid_t group;
  unsigned mode;
  std::map<std::string, std::string> attributes;
  bool operator==(const Access&) const = default;
};

void PrintTo(const Access& access, std::ostream* out) {
  *out << "owner " << access.owner << ", group " << access.group << ", mode "
       << std::oct << access.mode << std::dec;
  for (const auto& [name, value] : access.attributes) {
    *out << ", " << name << " (" << value.size() << " bytes)";
  }
}

Access accessOf(const std::filesystem::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  Access access{status.st_uid, status.st_gid, status.st_mode & 07777, {}};
  char names[4096];
  const ssize_t length = llistxattr(path.c_str(), names, sizeof names);
  for (const char* name = names; length > 0 && name < names + length;
       name += std::strlen(name) + 1) {
    char value[4096];
    const ssize_t size = lgetxattr(path.c_str(), name, value, sizeof value);
    access.attributes[name] =
        std::string(value, size > 0 ? static_cast<std::size_t>(size) : 0);
  }
  return access;
}

void setAttribute(const std::filesystem::path& path, const std::string& name,
                  const std::string& value) {
  ASSERT_EQ(
      lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0)
      << name << ": " << std::strerror(errno);
}

// Whether the scratch folders' file system keeps `name`, set by root.
bool keeps(const std::string& name) {
  const ScratchFolder folder;
  folder.write("probe", "");
  const std::string path = (folder.path() / "probe").string();
  return lsetxattr(path.c_str(), name.c_str(), "x", 1, 0) == 0;
}

// Its saver, and three others: a teammate in the file's group, somebody
// in the saver's own group, and a user an access list may name.
struct People {
  People() {
    const std::vector<unsigned> ids = unusedIds(6);
    team = ids[0];
    saver = {ids[1], ids[1], {team}};
    mate = {ids[2], ids[2], {team}};
    same_group = {ids[3], saver.group, {}};
    named = {ids[4], ids[4], {}};
    outsider_group = ids[5];
  }
  std::string accessOfEach(const std::filesystem::path& path) const {
    return "mate " + mate.accessTo(path) + ", saver's group " +
           same_group.accessTo(path) + ", named " + named.accessTo(path);
  }
  unsigned team;
  Somebody saver, mate, same_group, named;
  unsigned outsider_group;  // a group the saver is not in
};

struct Row {
  const char* name;
  const char* file;
  unsigned mode;
  bool by_root;            // saved by root, not by the file's owner
  bool in_outsider_group;  // the file's group is one the saver is not in
  std::vector<Entry> access_list;  // none when empty
  std::map<std::string, std::string> attributes;
  // What changes: nothing when every access is carried, or the cause of
  // a file that is now its owner's alone.
  std::string narrowed = "";
  // The folder's default access list, which new files in it take.
  std::vector<Entry> folder_default = {};
  // Attributes that stay with the old file alone.
  std::set<std::string> dropped = {};
};

void checkRow(const Row& row, const People& people) {
  SCOPED_TRACE(row.name);
  const ScratchFolder folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0777));
  const std::filesystem::path file = folder.path() / row.file;
  folder.write(row.file, "old");
  const gid_t group =
      row.in_outsider_group ? people.outsider_group : people.team;
  ASSERT_EQ(chown(file.c_str(), people.saver.user, group), 0);
  ASSERT_EQ(chmod(file.c_str(), row.mode), 0);
  if (!row.access_list.empty()) {
    setAttribute(file, "system.posix_acl_access", accessList(row.access_list));
  }
  for (const auto& [name, value] : row.attributes) {
    setAttribute(file, name, value);
  }
  if (!row.folder_default.empty()) {
    setAttribute(folder.path(), "system.posix_acl_default",
                 accessList(row.folder_default));
  }
  Access before = accessOf(file);
  const std::string others_before = people.accessOfEach(file);

  const bool records = std::string(row.file) == "lala.dat";
  const std::string input = kKeyboardLines + (records ? "6\n" : "5\n");
  const ProgramRun run = runProgram(
      folder.path(), &input,
      row.by_root ? std::vector<std::string>{} : people.saver.runner());
  EXPECT_EQ(run.exit_status, 0);

  const std::string note =
      row.narrowed.empty() ? "" : ownersAlone(row.file, row.narrowed);
  const std::string told =
      records ? savedWith(note) + kSaved + kSaved : resultsWrittenWith(note);
  EXPECT_EQ(run.output, kKeyboardHead + told + kPause);
  EXPECT_EQ(folder.names(), std::set<std::string>{row.file});
  const Access after = accessOf(file);
  for (const std::string& name : row.dropped) before.attributes.erase(name);
  if (row.narrowed.empty()) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(people.accessOfEach(file), others_before);
  } else {
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.mode, before.mode & 0700);
    EXPECT_EQ(people.accessOfEach(file), "mate -, saver's group -, named -");
  }
}

TEST(SaveAccessTest, EveryAccessIsCarriedOrTheFileIsTheOwnersAlone) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  if (!keeps("user.fractions-probe")) {
    GTEST_SKIP() << "the file system keeps no extended attributes";
  }
  const People people;
  const std::vector<Entry> named_may_write = {{kUserObject, 6},
                                              {kUser, 6, people.named.user},
                                              {kGroupObject, 0},
                                              {kMask, 6},
                                              {kOther, 0}};
  const std::vector<Entry> named_denied = {{kUserObject, 6},
                                           {kUser, 0, people.named.user},
                                           {kGroupObject, 4},
                                           {kMask, 4},
                                           {kOther, 4}};
  // More names and a longer value than the room the save first gives
  // them on its stack.
  std::map<std::string, std::string> many_attributes = {
      {"user.long", std::string(2000, 'v')}};
  for (int count = 0; count < 20; ++count) {
    many_attributes["user.one-of-many-attributes-" + std::to_string(count)] =
        "x";
  }
  // A team's folder whose default list lets the named user write, and a
  // file a teammate made there with 0660, so with the mask the default
  // gives; and one made with 0600, whose list is the very one the new
  // file takes from the folder.
  const std::vector<Entry> team_default = {{kUserObject, 6},
                                           {kUser, 6, people.named.user},
                                           {kGroupObject, 6},
                                           {kMask, 6},
                                           {kOther, 0}};
  const std::vector<Entry> made_private = {{kUserObject, 6},
                                           {kUser, 6, people.named.user},
                                           {kGroupObject, 6},
                                           {kMask, 0},
                                           {kOther, 0}};
  const std::vector<Row> rows = {
      {"the team's results", "output.txt", 0640, false, false, {}, {}},
      {"the team's records, saved thrice",
       "lala.dat",
       0660,
       false,
       false,
       {},
       {}},
      {"another user's file, saved by root",
       "output.txt",
       0640,
       true,
       false,
       {},
       {}},
      {"a named user may write",
       "output.txt",
       0600,
       false,
       false,
       named_may_write,
       {}},
      {"a named user is denied",
       "lala.dat",
       0644,
       false,
       false,
       named_denied,
       {}},
      {"the owner's own attributes",
       "output.txt",
       0600,
       false,
       false,
       {},
       {{"user.origin", "from the team's share"}}},
      {"attributes past the room first given them, saved by root",
       "lala.dat",
       0600,
       true,
       false,
       {},
       many_attributes},
      {"a file in the team's folder",
       "output.txt",
       0660,
       false,
       false,
       team_default,
       {},
       "",
       team_default},
      {"a private file in the team's folder, as the folder makes it",
       "lala.dat",
       0600,
       false,
       false,
       made_private,
       {},
       "",
       team_default},
      {"a group the saver is not in",
       "output.txt",
       0640,
       false,
       true,
       {},
       {},
       kNotPermitted},
      {"records in a group the saver is not in",
       "lala.dat",
       0660,
       false,
       true,
       {},
       {},
       kNotPermitted},
  };
  for (const Row& row : rows) checkRow(row, people);
  // Those of the system's trust are root's, and stay with the old file.
  if (keeps("trusted.fractions-probe")) {
    checkRow({"an attribute of the system's trust, saved by root",
              "output.txt",
              0640,
              true,
              false,
              {},
              {{"trusted.origin", "x"}, {"user.origin", "y"}},
              "",
              {},
              {"trusted.origin"}},
             people);
  }
}

// A security label, as SELinux keeps one: root carries it, and a user who
// may not set labels gets a file that is theirs alone.
TEST(SaveAccessTest, SecurityLabels) {
  if (!canChangeUser()) GTEST_SKIP() << "needs root and setpriv";
  if (!keeps("security.fractions-probe")) {
    GTEST_SKIP() << "the file system keeps no security labels";
  }
  const People people;
  const std::map<std::string, std::string> label = {
      {"security.fractions-label", "team_u:object_r:team_t:s0"}};
  const Row rows[] = {
      {"saved by root", "lala.dat", 0640, true, false, {}, label},
      {"saved by its owner",
       "output.txt",
       0640,
       false,
       false,
       {},
       label,
       kNotPermitted},
  };
  for (const Row& row : rows) checkRow(row, people);
}

}  // namespace
