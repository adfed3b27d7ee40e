package citydays.hosttest;

// Plays the part of the host's player class: a static field holding the current activity and
// the native method through which the host posts messages to the game.
public final class HostPlayer {
    public static Object currentActivity = new HostActivity();

    public static native void UnitySendMessage(String object, String method, String argument);

    private HostPlayer() {}
}
