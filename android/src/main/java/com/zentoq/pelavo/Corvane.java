package com.zentoq.pelavo;

/**
 * The customer-service bridge. The native game finds this class, getInstance() and
 * callCustomerPhone() by name and signature when the player presses the service dialog's call
 * button, so none of the three may be renamed or changed. It needs nothing of Android: the
 * activity gives it the dialer that opens the phone's dial screen.
 */
public final class Corvane {
    /** Offers the player a number to call. Called on the game's renderer thread. */
    public interface Dialer {
        void dial(String phoneNumber);
    }

    /** The customer-service line the dial screen is opened with. */
    public static final String CUSTOMER_PHONE = "+15550100";

    private static final Corvane INSTANCE = new Corvane();

    private volatile Dialer dialer;

    private Corvane() {}

    public static Corvane getInstance() {
        return INSTANCE;
    }

    public void setDialer(Dialer dialer) {
        this.dialer = dialer;
    }

    /** Until the activity set a dialer there is nobody to hand the number to, and nothing happens. */
    public void callCustomerPhone() {
        Dialer current = dialer;
        if (current != null) current.dial(CUSTOMER_PHONE);
    }
}
