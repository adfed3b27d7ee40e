package citydays.hosttest;

import java.util.ArrayList;
import java.util.List;

// A host activity with a few command methods; it remembers what it was called with.
public final class HostActivity {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String method, String argument) {
        calls.add(method + ":" + argument);
    }

    public static synchronized String lastCall() {
        return calls.isEmpty() ? "" : calls.get(calls.size() - 1);
    }

    public static synchronized int callCount() {
        return calls.size();
    }

    // The code points of the last argument in hex, so a test can see what Java really received.
    public static synchronized String lastArgumentCodePoints() {
        String last = lastCall();
        String argument = last.substring(last.indexOf(':') + 1);
        StringBuilder out = new StringBuilder();
        argument.codePoints().forEach(c -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(c));
        });
        return out.toString();
    }

    public void ADShowNative(String placement) {
        record("ADShowNative", placement);
    }

    public void ADShowTost(String text) {
        record("ADShowTost", text);
    }

    public void refuse(String argument) {
        throw new IllegalStateException("host refused " + argument);
    }

    // Posts a message from a thread of its own, as a host SDK callback would.
    public void postFromThread(String argument) throws InterruptedException {
        Thread t = new Thread(() -> TestGameHost.onHostMessage("Receiver", "callMsg", argument), "host-sdk");
        t.start();
        t.join();
        record("postFromThread", argument);
    }
}
