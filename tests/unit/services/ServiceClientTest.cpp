// The network layer against a scripted gateway: how answers are read, transport failures, the request
// envelopes and forms, the addresses, and the background list fetches.
#include "ExpectedJson.h"
#include "ScriptedGateway.h"
#include "TestRegistry.h"
#include "services/ApiStatus.h"
#include "text/Localizer.h"

namespace {
const QString kCannotConnect = QStringLiteral("無法連結伺服器，麻煩稍後再試");
using Reply = ScriptedGateway::Reply;

// Runs one call and waits for its completion, which must come on this (the main) thread.
std::optional<ApiStatus> completed(const std::function<void(ApiCompletion)> &call)
{
    std::optional<ApiStatus> result;
    bool onMainThread = false;
    call([&](const ApiStatus &status) {
        onMainThread = QThread::currentThread() == qApp->thread();
        result = status;
    });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000))
        return std::nullopt;
    return onMainThread ? result : std::nullopt;
}
} // namespace

class ServiceClientTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedGateway> m_server;
    std::unique_ptr<ServiceClient> m_client;

    static void pointGatewayAt(quint16 port) { qputenv("ZELK_GATEWAY_URL", "http://127.0.0.1:" + QByteArray::number(port)); }
    std::optional<ApiStatus> login() { return completed([&](ApiCompletion done) { m_client->callGateway("login", {}, done); }); }

private slots:
    void init()
    {
        Localizer::instance().load({QStringLiteral("zh-TW")});
        m_server = std::make_unique<ScriptedGateway>();
        pointGatewayAt(m_server->port());
        m_client = std::make_unique<ServiceClient>();
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
        qunsetenv("ZELK_GATEWAY_URL");
        qunsetenv("ZELK_ANALYTICS_URL");
    }

    // Each row: the status and body answered, and what the client makes of them.
    void answersAreEvaluated_data() { QVERIFY(zelktest::addFixtureRows("services/answers")); }
    void answersAreEvaluated()
    {
        QFETCH(QJsonObject, row);
        const QJsonValue body = row["body"];
        const QByteArray bytes = body.isString() ? body.toString().toUtf8()
                                 : body.isArray() ? QJsonDocument(body.toArray()).toJson() : QJsonDocument(body.toObject()).toJson();
        m_server->enqueue(Reply::text(row["status"].toInt(), bytes.startsWith('<') ? "text/html" : "application/json", bytes));
        const auto status = login();
        QVERIFY(status);
        QJsonObject evaluated = row;
        evaluated["isSuccess"] = status->isSuccess;
        evaluated["returnCode"] = status->returnCode;
        evaluated["message"] = status->message;
        ZELK_COMPARE_JSON(evaluated, row);
        // The JSON of any answer that is JSON, as it came.
        QCOMPARE(status->returnJson.has_value(), !QJsonDocument::fromJson(bytes).isNull());
        if (status->returnJson)
            QCOMPARE(*status->returnJson, QJsonDocument::fromJson(bytes));
    }

    // No answer within the total or the inactivity limit, a dropped connection, nobody listening.
    void transportFailures_data() { QVERIFY(zelktest::addFixtureRows("services/transportFailures")); }
    void transportFailures()
    {
        QFETCH(QJsonObject, row);
        const QString failure = row["failure"].toString();
        m_client->setLimits(row["inactivityMs"].toInt(), row["totalMs"].toInt());
        m_server->setDefaultReply(failure == "closed" ? Reply::close() : Reply::never());
        if (failure == "nobody")
            pointGatewayAt(ScriptedGateway::closedPort());
        const auto status = failure != "closed" ? login() : completed([&](ApiCompletion done) {
            m_client->callWebService("userPushHistory", {}, done);
        });
        QVERIFY2(status, "a limit did not end the request"); // within the 5 s the call is given
        QCOMPARE(status->isSuccess, false);
        QCOMPARE(status->returnCode, QStringLiteral("9999"));
        QCOMPARE(status->message, kCannotConnect);
        QVERIFY(!status->returnJson);
    }

    void localisedTexts()
    {
        // The fixed texts follow the display language; a transport failure wins over a body that parses.
        Localizer::instance().load({QStringLiteral("en-US")});
        RawResponse raw;
        raw.transportError = QStringLiteral("reset");
        raw.body = QByteArray(R"({"returnCode":"00","returnMsg":"OK"})");
        QCOMPARE(ServiceClient::evaluate(raw).message, QStringLiteral("Cannot reach the server, please try again later"));
        raw.transportError.clear();
        raw.body.reset();
        QCOMPARE(ServiceClient::evaluate(raw).message, QStringLiteral("The reply could not be read, please try again later"));
    }

    void gatewayRequestIsAnEnvelope()
    {
        Operations operations(*m_client);
        QVERIFY(completed([&](ApiCompletion done) { operations.login(" amy ", "secret", nullptr, done); })); // not trimmed
        QVERIFY(completed([&](ApiCompletion done) { m_client->callGateway(QStringLiteral("getBoardsList"), std::nullopt, done); }));
        const QJsonObject order{{"userID", "U1"}, {"eipOrder2List", QJsonArray{QJsonObject{{"kwmeng", "3.0"}, {"matnr", "M-1"}}}}};
        QVERIFY(completed([&](ApiCompletion done) { operations.ZSD_CREATE_EIP_ORDER2(order, done); }));
        // Typed calls of order entry send their operation's keys.
        QVERIFY(completed([&](ApiCompletion done) { operations.customerCredit("U10023", "0000100104", "1000", nullptr, done); }));
        QVERIFY(completed([&](ApiCompletion done) { operations.materialPrices("U10023", std::nullopt, nullptr, done); }));

        // Parameters travel as indented JSON text inside "Body"; without parameters it is the empty
        // string; the order submission is compact.
        QJsonArray envelopes;
        for (const auto &request : m_server->requests())
            envelopes.append(QJsonObject{{"method", QString::fromLatin1(request.method)}, {"path", QString::fromLatin1(request.path)},
                                         {"contentType", QString::fromLatin1(request.header("Content-Type"))}, {"json", request.json()}});
        ZELK_COMPARE_FIXTURE(envelopes, "services/envelopes");
    }

    void webServiceSendsAForm()
    {
        m_server->enqueue(Reply::json(R"({"returnCode":"01","returnMessage":"X"})"));
        const QString tricky = QStringLiteral("a+b&c=d %/é中");
        const QJsonObject parameters{{"token", "AB12CD"}, {"userId", tricky}, {"os", "0"}, {"n", 12}, {"f", 2.5}};
        const auto status = completed([&](ApiCompletion done) { m_client->callWebService("pushRegistration", parameters, done); });
        // Evaluated exactly like a gateway answer.
        QVERIFY(status && !status->isSuccess);
        QCOMPARE(status->returnCode, QStringLiteral("01"));
        QCOMPARE(status->message, QStringLiteral("X"));

        const auto request = m_server->requests().constLast();
        QCOMPARE(request.path, QByteArray("/zelkgw/zelkapi.asmx/pushRegistration"));
        QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // Every field percent-encoded, a space too (a '+' would read back as a plus sign).
        QCOMPARE(request.body, QByteArray("f=2.5&n=12&os=0&token=AB12CD&userId=a%2Bb%26c%3Dd%20%25%2F%C3%A9%E4%B8%AD"));
        QCOMPARE(ServiceClient::formBody(std::nullopt), QByteArray());
    }

    // Usable addresses in the environment replace the built-in ones (scheme, host and port only).
    void addressesFollowTheEnvironment_data() { QVERIFY(zelktest::addFixtureRows("services/addresses")); }
    void addressesFollowTheEnvironment()
    {
        QFETCH(QJsonObject, row);
        for (const auto &[variable, key] : {std::pair("ZELK_GATEWAY_URL", "gateway"), {"ZELK_ANALYTICS_URL", "analytics"}})
            row[key].isNull() ? qunsetenv(variable) : qputenv(variable, row[key].toString().toUtf8());
        const auto base = [&](const char *key) {
            return row[key].toString().replace("$builtInGateway", ZELK_GATEWAY_BASE).replace("$builtInAnalytics", ZELK_ANALYTICS_BASE);
        };
        const QString gatewayBase = base("gatewayBase"), analyticsBase = base("analyticsBase");
        QCOMPARE(ServiceClient::gatewayUrl(), QUrl(gatewayBase + "/zelkgateway/api/zelkGWService"));
        QCOMPARE(ServiceClient::webServiceUrl("userPushHistory"), QUrl(gatewayBase + "/zelkgw/zelkapi.asmx/userPushHistory"));
        QCOMPARE(ServiceClient::versionCheckUrl(), QUrl(analyticsBase + "/clickRateGW/api/checkVersion/json"));
    }

    // Each row: an address from the environment, for the gateway or the push relay, and whether a release
    // build and a development build take it (a release build only encrypted or on this machine).
    void addressesByBuild_data() { QVERIFY(zelktest::addFixtureRows("services/overrides")); }
    void addressesByBuild()
    {
        QFETCH(QJsonObject, row);
        const QUrl url(row["address"].toString(), QUrl::StrictMode);
        const auto kind = row["kind"] == "webSocket" ? ServiceClient::AddressKind::webSocket : ServiceClient::AddressKind::http;
        QCOMPARE(ServiceClient::acceptsOverride(url, true, kind), row["release"].toBool());
        QCOMPARE(ServiceClient::acceptsOverride(url, false, kind), row["development"].toBool());
    }

    // A refused address is said once, however often it is read, and its text (credentials) is not logged.
    void aRefusedAddressIsSaidOnce()
    {
        qputenv("ZELK_ANALYTICS_URL", ServiceClient::isReleaseBuild() ? "http://user:secret@10.0.0.1:8080" : "ftp://user:secret@10.0.0.1");
        const char *reason = ServiceClient::isReleaseBuild() ? "a release build takes only an encrypted address or one on this machine"
                                                             : "not a usable address";
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ignoring ZELK_ANALYTICS_URL: ") + QLatin1String(reason)));
        QTest::failOnWarning(QRegularExpression("ZELK_ANALYTICS_URL"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ServiceClient::versionCheckUrl(), QUrl(ZELK_ANALYTICS_BASE "/clickRateGW/api/checkVersion/json"));
    }

    // Each list asks with the session's user and, where it needs one, its sales organisation.
    void listFetchParameters()
    {
        QJsonObject sent;
        const auto ask = [&](const QString &kind, const QString &as) {
            m_server->clearRequests();
            m_client->fetchList(kind, {});
            QVERIFY(m_server->waitForRequests(1));
            const auto request = m_server->requests().constLast();
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            sent.insert(as, request.json()); // the envelope: the parameters as indented text in "Body"
        };
        ask("inco1List", "nothing stored");
        m_client->setListFetchSession({[] { return QStringLiteral("U1"); }, [] { return QStringLiteral("1000"); }});
        for (const char *kind : {"transportList", "getTvstzList", "getNoticeGroupUserList"})
            ask(kind, kind);
        m_client->setListFetchSession({[] { return QStringLiteral("U1"); }, [] { return QString(); }});
        ask("getTvstzList", "getTvstzList without a sales organisation");
        ZELK_COMPARE_FIXTURE(sent, "services/listFetchParameters");
    }
};

ZELK_TEST(ServiceClientTest)
#include "ServiceClientTest.moc"
