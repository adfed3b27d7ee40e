package citydays.hosttest;

// Plays the part of the host class: a static field holding the host activity and
// the native method through which the host posts messages to the game.
public final class TestGameHost {
    public static Object activity = new HostActivity();

    public static native void onHostMessage(String object, String method, String argument);

    private TestGameHost() {}
}
