// Texts that people put where a database is named, each with a secret in it.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace zv::secrets {

/// What must never be read anywhere: every secret of the texts is made of it.
inline constexpr std::string_view kCanary = "Kanarie";

struct ConnectionCase {
    std::int16_t kind;  ///< 0 a file, 1 a server
    const char* path;
    const char* password = "";
    const char* login = "";
    const char* shown = nullptr;  ///< what a message may call it; null: whatever hides the secret
};

/// Names the text in the output of a test.
inline std::ostream& operator<<(std::ostream& out, const ConnectionCase& given) {
    return out << given.path;
}

// Servers of these texts are on this machine and nothing listens there, so that connecting fails
// at once.
inline constexpr auto kConnectionCases = std::to_array<ConnectionCase>({
    // Login and password beside the path.
    {0, "/nowhere/a.db", "KanariePw"},
    {0, "/nowhere/a.db", "KanariePw", "KanarieLogin"},
    {1, "postgresql:127.0.0.1:9", "KanariePw", "KanarieLogin", "127.0.0.1:9"},
    {1, "127.0.0.1,9", "Kanarie;Pw}{", "KanarieLogin", "127.0.0.1,9"},
    {1, "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=9", "Kanarie\"Pw", "KanarieLogin",
     "127.0.0.1"},
    // Whole connection strings.
    {1, "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=9;Uid=KanarieLogin;Pwd=KanariePw", "",
     "", "127.0.0.1"},
    {1, "Driver={NoSuch};Server=db;UID=me;PWD=Kanarie", "", "", "db"},
    {1, "driver={NoSuch};server=db;uid=Kanarie;pwd=x", "", "", "db"},
    {1, "DSN=NoSuch;UID=me;PWD=Kanarie", "", "", "NoSuch"},
    {1, "FileDSN=/nowhere/x.dsn;Password=Kanarie", "", "", "/nowhere/x.dsn"},
    {1, "Driver={NoSuch};Server=db;Pwd={a}}Kanarie}", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Pwd={a;Kanarie}", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Pwd={a;Server=Kanarie}", "", "", "db"},
    {1, "Driver={NoSuch};Pwd={a;Server=Kanarie};Server=db", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Pwd={Kanarie", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Pwd=a Kanarie", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Pwd = Kanarie ", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;Password=\"a;Kanarie\"", "", "", "db"},
    {1, "Driver={NoSuch};Password='a;Kanarie';Server=db", "", "", "db"},
    {1, "Driver={NoSuch};Password=\"a;Server=Kanarie\";Server=db", "", "", "db"},
    {1, "Driver={NoSuch};Server={db;Pwd=Kanarie", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;User Name=Kanarie;Passwd=x", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;pqopt={password=Kanarie}", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;ConnSettings={set secret=Kanarie}", "", "", "db"},
    {1, "Driver={NoSuch};Server=db;AccessToken=Kanarie", "", "", "db"},
    {1, "Driver={NoSuch};\nServer=db;\nPwd=Kanarie\n", "", "", "db"},
    {1, "Driver={NoSuch};Pwd=Kanarie", "", "", nullptr},
    {1, "Provider=NoSuch;Data Source=db;User ID=me;Password=\"a;Kanarie\"", "", "", "db"},
    {1, "Provider=NoSuch;Data Source=\"db\";User ID=Kanarie;Password='a\"b'", "", "", "db"},
    {1, "Provider=NoSuch;Password=\"a\"\"Kanarie\";Data Source=db", "", "", "db"},
    // A connection string that names no driver.
    {1, "Server=127.0.0.1,9;Uid=KanarieLogin;Pwd=KanariePw", "", "", "127.0.0.1,9"},
    {1, "Server=db;Database=tasks;Pwd={Kanarie}", "", "", "db"},
    {1, "Uid=me;Pwd=Kanarie", "", "", nullptr},
    {1, "Pwd=Kanarie", "", "", nullptr},
    {1, "db;Pwd=Kanarie", "", "", nullptr},
    {1, "db Pwd=Kanarie", "", "", nullptr},
    {1, "\"Server=db;Pwd=Kanarie\"", "", "", nullptr},
    {1, "host=db user=me password=Kanarie", "", "", nullptr},
    // Addresses.
    {1, "postgresql://me:Kanarie@127.0.0.1:9/tasks", "", "", "127.0.0.1:9/tasks"},
    {1, "postgresql://Kanarie@127.0.0.1:9/tasks", "", "", "127.0.0.1:9/tasks"},
    {1, "postgresql:me:Kanarie@127.0.0.1:9", "", "", "127.0.0.1:9"},
    {1, "postgresql://me:a@Kanarie/x@127.0.0.1:9/tasks", "", "", "127.0.0.1:9/tasks"},
    {1, "postgresql://me:a/Kanarie@127.0.0.1:9/tasks", "", "", "127.0.0.1:9/tasks"},
    {1, "POSTGRESQL://me:Kanarie@127.0.0.1:9", "", "", "127.0.0.1:9"},
    {1, "postgresql://127.0.0.1:9/tasks?user=me&password=Kanarie", "", "", "127.0.0.1:9/tasks"},
    {1, "mssql://me:Kanarie@db/tasks", "", "", nullptr},
    {1, "me:Kanarie@db", "", "", nullptr},
    {1, "Kanarie@db", "", "", nullptr},
    // What belongs to a server where a file is meant, and the other way round.
    {0, "Driver={NoSuch};Server=db;UID=me;PWD=Kanarie", "", "", "db"},
    {0, "Server=db;Pwd=a Kanarie", "", "", "db"},
    {0, "postgresql://me:Kanarie@db/tasks", "", "", "db/tasks"},
    {0,
     "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nowhere/a.mdb;"
     "Jet OLEDB:Database Password=Kanarie",
     "", "", "/nowhere/a.mdb"},
    {0, "/nowhere/a.mdb;Pwd=Kanarie", "", "", nullptr},
    {0, "/nowhere/a.mdb;Jet OLEDB:Database Password=\"Ka;narie\";pwd=Kanarie", "", "", nullptr},
});

}  // namespace zv::secrets
