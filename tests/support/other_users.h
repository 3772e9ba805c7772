// Other users on the same machine, for the tests that run the program as
// one of them or ask what one of them may do with a file. They are user
// and group numbers that no account has, so nothing of the system's is
// made or changed for them, and nothing stays behind. Root alone can take
// them on.

#ifndef TESTS_SUPPORT_OTHER_USERS_H_
#define TESTS_SUPPORT_OTHER_USERS_H_

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fractions::testing {

// Whether the tests may run the program as another user.
inline bool canChangeUser() {
  return geteuid() == 0 &&
         std::system("command -v setpriv >/dev/null 2>&1") == 0;
}

// `count` numbers in a row that are neither a user's nor a group's, one
// run for each test process.
inline std::vector<unsigned> unusedIds(unsigned count) {
  for (unsigned first = 61000 + static_cast<unsigned>(getpid() % 1000);;
       ++first) {
    unsigned free = 0;
    while (free < count && getpwuid(first + free) == nullptr &&
           getgrgid(first + free) == nullptr) {
      ++free;
    }
    if (free == count) {
      std::vector<unsigned> ids;
      for (unsigned id = first; id < first + count; ++id) ids.push_back(id);
      return ids;
    }
    first += free;
  }
}

// A user without any rights of root's, in a group of the same number.
inline uid_t userWithoutRights() { return unusedIds(1)[0]; }

// Somebody: a user, their primary group, and the other groups they are in.
struct Somebody {
  unsigned user;
  unsigned group;
  std::vector<unsigned> groups;

  // setpriv's words for running a command as them.
  std::vector<std::string> runner() const {
    std::string others;
    for (const unsigned group_id : groups) {
      if (!others.empty()) others += ',';
      others += std::to_string(group_id);
    }
    return {"setpriv", "--reuid=" + std::to_string(user),
            "--regid=" + std::to_string(group),
            others.empty() ? "--clear-groups" : "--groups=" + others};
  }

  // What they may do with the file at `path`, as the system's own opening
  // says: "rw", "r", "w" or "-". Nothing is written.
  std::string accessTo(const std::string& path) const {
    std::string access;
    for (const auto& [flags, letter] :
         {std::pair{O_RDONLY, "r"}, std::pair{O_WRONLY, "w"}}) {
      const pid_t child = fork();
      if (child == 0) {
        std::vector<gid_t> all(groups.begin(), groups.end());
        if (setgroups(all.size(), all.data()) != 0 || setgid(group) != 0 ||
            setuid(user) != 0) {
          _exit(2);
        }
        _exit(open(path.c_str(), flags | O_NONBLOCK) >= 0 ? 0 : 1);
      }
      int status = 0;
      waitpid(child, &status, 0);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) access += letter;
    }
    return access.empty() ? "-" : access;
  }
};

}  // namespace fractions::testing

#endif  // TESTS_SUPPORT_OTHER_USERS_H_
