// What messages call a database, and what is kept out of texts.
#include <gtest/gtest.h>

#include "base/text.h"
#include "secrets/connection_texts.h"
#include "store/connection_opener.h"
#include "store/secrets.h"

namespace zv::secrets {
namespace {

store::ConnectionSettings SettingsOf(const ConnectionCase& given) {
    store::ConnectionSettings settings;
    settings.kind = given.kind;
    settings.dataPath = given.path;
    settings.password = given.password;
    settings.login = given.login;
    return settings;
}
bool HoldsCanary(const std::string& text) {
    return text::Contains(text::ToLower(text), text::ToLower(kCanary));
}

TEST(ConnectionText, IsCalledByItsServerItsSourceOrItsFile) {
    ASSERT_GE(kConnectionCases.size(), 40u);
    for (const ConnectionCase& given : kConnectionCases) {
        const std::string name = SettingsOf(given).ForMessage();
        EXPECT_FALSE(HoldsCanary(name)) << given.path << " is called " << name;
        EXPECT_FALSE(name.empty()) << given.path;
        if (given.shown) {
            EXPECT_EQ(name, given.shown) << given.path;
        }
    }
}

TEST(ConnectionText, ShowsPathsOfFilesWhole) {
    for (const char* path :
         {"C:\\Users\\me\\taskAlert.mdb", "C:\\数据 库\\a@b.db", "/home/user/a=b;c.db", "a.db",
          "\\\\server\\share\\password\\a.mdb", "C:\\Driver=\\x.mdb", "srv\\instance",
          "tcp:db,1433", "O'Brien.db", "12:30.db", ""}) {
        EXPECT_EQ(store::ConnectionText(path).ForMessage(), path);
    }
}

TEST(ConnectionText, OfAFileOfConnectionsIsCalledByThatFileUnlessAServerIsRecognised) {
    using store::ConnectionText;
    EXPECT_EQ(ConnectionText("Kanarie", "@server.txt").ForMessage(), "@server.txt");
    EXPECT_EQ(ConnectionText("Pwd=Kanarie", "@server.txt").ForMessage(), "@server.txt");
    EXPECT_EQ(ConnectionText("postgresql://me:x@db/t", "@server.txt").ForMessage(), "db/t");
    EXPECT_EQ(ConnectionText("Driver=x;Server=db;Pwd=x", "@server.txt").ForMessage(), "db");
    EXPECT_EQ(store::WithoutSecrets("no file Kanarie", ConnectionText("Kanarie", "@f").Secrets()),
              "no file ***");
}

TEST(ConnectionText, ItsSecretsAreKnownWithAndWithoutWhatEnclosesThem) {
    const auto said = [](const char* connection, const std::string& text) {
        return store::WithoutTexts(text, store::ConnectionText(connection).Secrets());
    };
    // A driver may repeat the value as it is, or as it was written.
    EXPECT_EQ(said("Server=db;Pwd={a;b}}c}", "no a;b}c here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd={a;b}}c}", "no a;b}}c here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd={a;b}}c}", "no {a;b}}c} here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd=\"a;b\"\"c\"", "no a;b\"c here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd=\"a;b\"\"c\"", "no a;b\"\"c here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd='a;b'", "no a;b here"), "no *** here");
    EXPECT_EQ(said("Server=db;Pwd=abc", "no abc here, but db"), "no *** here, but db");
    // Of a list within a value, too.
    EXPECT_EQ(said("Server=db;pqopt={password=abcd port=1}", "no abcd here"), "no *** here");
    EXPECT_EQ(said("Server=db;pqopt={password={a;b}}}", "no {a;b} here"), "no *** here");
}
TEST(ConnectionText, OfALoginNameAndPasswordAreSecretsOfTheirOwn) {
    const auto said = [](const char* connection, const std::string& text) {
        return store::WithoutTexts(text, store::ConnectionText(connection).Secrets());
    };
    const char* const address = "postgresql://me:pass@word/longer@db/tasks";
    EXPECT_EQ(said(address, "me:pass@word/longer"), "***");
    EXPECT_EQ(said(address, "for me on db"), "for *** on db");
    EXPECT_EQ(said(address, "with pass@word/longer"), "with ***");
    // As a program takes it that reads the address in another way.
    EXPECT_EQ(said(address, "no machine longer, word"), "no machine ***, ***");
    EXPECT_EQ(said("postgresql://me:ab@db/tasks", "ab me db"), "*** *** db");
    EXPECT_EQ(said("postgresql://me@db/tasks", "me db"), "*** db");
    EXPECT_EQ(said("postgresql://db/tasks", "db tasks"), "db tasks");
    EXPECT_EQ(said("me:abcd@db", "me abcd db"), "*** *** db");
    EXPECT_EQ(said("C:\\x@y", "C x y"), "C x y");
}

TEST(ConnectionSettings, TakeTheirSecretsOutOfAnyText) {
    for (const ConnectionCase& given : kConnectionCases) {
        const store::ConnectionSettings settings = SettingsOf(given);
        std::vector<std::string> texts{given.path, given.password, given.login};
        for (const std::string& secret : settings.Secrets()) texts.push_back("x" + secret + "x");
        for (const std::string& text : texts) {
            const std::string said = settings.WithoutSecrets("The driver says \"" + text + "\".");
            EXPECT_FALSE(HoldsCanary(said)) << given.path << " says " << said;
        }
    }
}

TEST(ConnectionSettings, LeaveTheRestOfATextAlone) {
    store::ConnectionSettings settings;
    settings.password = "0";
    settings.login = "data";
    settings.dataPath = "C:\\data\\a.mdb";
    const std::string text = "Cannot open C:\\data\\a.mdb: where fUser = 'x' (code 0)";
    EXPECT_EQ(settings.WithoutSecrets(text), text);
}

TEST(IsSecretName, DistinguishesLoginsAndPasswordsFromColumns) {
    for (const char* name : {"PWD", "Uid ", "User ID", "Jet OLEDB:Database Password", "sslpassword",
                             "AccessToken", "db user", "x;uid"}) {
        EXPECT_TRUE(store::IsSecretName(name)) << name;
    }
    for (const char* name : {"fUser", "Server", "Database", "a.fUser", "Port", ""}) {
        EXPECT_FALSE(store::IsSecretName(name)) << name;
    }
}

}  // namespace
}  // namespace zv::secrets
